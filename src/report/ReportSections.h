#pragma once
// The sections of the report, in the files that write them. Each appends its lines through
// ReportOut; an error it raises leaves the lines already written with the sink.
//
// Some labels and names are spelt wrongly on purpose and stay so: "Manufacter", "Familiy",
// "Releasee", "Voltaje", L1Chache and the like. They are the texts users and their scripts
// already see and search for; do not correct them.
#include "report/DetailReport.h"
#include "report/ReportOut.h"
#include "smbios/uSmbiosReader.h"

namespace brask::report {

// SystemSections.cpp: system, base boards, enclosures, SMBIOS version + BIOS, OEM strings.
void WriteSystemSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteBaseBoardSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteEnclosureSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteBiosSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteOemStringsSection(const smbios::TSmbiosReader& reader, ReportOut& out);

// ProcessorSection.cpp: processors with their linked caches.
void WriteProcessorSection(const smbios::TSmbiosReader& reader, ReportOut& out);

// MemorySections.cpp: memory devices with their arrays; the arrays on their own.
void WriteMemoryDeviceSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WritePhysicalMemoryArraySection(const smbios::TSmbiosReader& reader, ReportOut& out);

// SlotPortBatterySections.cpp.
void WriteSystemSlotSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteBiosLanguageSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WritePortConnectorSection(const smbios::TSmbiosReader& reader, ReportOut& out);
void WriteBatterySection(const smbios::TSmbiosReader& reader, ReportOut& out);

// GraphicsSection.cpp: the adapters' text; any error of the source is dropped.
void WriteGraphicsSection(const GraphicsTextSource& graphics, ReportOut& out);

// MachineChecksSection.cpp: disk health, batteries, displays, firmware security and the
// Windows 11 verdict, when the section is shown.
void WriteMachineChecksSection(const smbios::TSmbiosReader& reader, const ChecksSection& checks,
                               ReportOut& out);

}  // namespace brask::report
