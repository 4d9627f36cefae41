#pragma once
// The one reading of a machine that both inventory formats write: firmware fields through the
// structure classes and the layouts' rules, the adapters and the system's facts as they are.
// Every rule of what a member holds is applied here, once (fallbacks, filler texts, DSP0134's
// names of codes, which processors and memory sockets count); the writers only write. Every text
// is a DocumentText; a fact that is unknown, empty, filler or that the table leaves out stays
// nullopt, so a writer leaves its member out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inventory/DocumentText.h"
#include "inventory/MachineInventory.h"

namespace brask::inventory {

using Text = std::optional<std::string>;
using Count = std::optional<uint64_t>;

struct BiosRecord {
  Text vendor, version, releaseDate;  // releaseDate as the firmware gives it
  std::optional<CalendarDate> date;   // releaseDate read as a date
  Text systemManufacturer, systemProduct, systemSku;
  Text systemSerial;  // the system's serial number, else the chassis's
  Text boardManufacturer, boardProduct, boardSerial;
  Text chassisType, chassisSerial, chassisAssetTag;
};

struct ProcessorRecord {
  Text name;  // Processor Version, else the family's name
  Text manufacturer, socket, family, id, serial, voltage;  // voltage: "1.2 V"
  Count currentSpeed, maxSpeed, externalClock;             // MHz
  Count coreCount, coresEnabled, threadCount;
};

struct MemoryRecord {
  Text locator, bank, type, formFactor, manufacturer, serial, partNumber;
  Count sizeMb;       // none for an empty socket (or a size the firmware does not know)
  Count speed;        // MT/s
  uint64_t slot = 0;  // 1-based place among all the table's memory devices, empty ones too
};

struct SlotRecord {
  Text designation;
  Text description;  // the data bus width and the slot type: "x8 PCI Express Gen 5 x16"
  Text usage;
  Count id;                   // none where the slot has no id (0)
  std::optional<bool> inUse;  // known only for "Available" and "In Use"
};

struct PortRecord {
  Text name;  // the internal reference designator, else the external one
  Text internalConnector, externalConnector, type;
};

// A battery of the firmware table, with what the system's own reading of the same battery adds
// (its capacity when full today, and whatever the table leaves out); or a battery only the system
// reads.
struct BatteryRecord {
  Text location, manufacturer, name, serial, chemistry, sbdsVersion;
  std::optional<CalendarDate> date;
  Count capacityMwh, voltageMv;  // as designed
  Count realCapacityMwh;         // what it holds when full now
};

struct VideoRecord {
  Text name;
  Count memoryMb;
};

struct MonitorRecord {
  Text manufacturer;  // the maker's name, else its three-letter id
  Text model;         // the product name, else a panel's texts: "AUO B156HAN02.1"
  Text serial;        // the serial-number text, else the EDID header's number
  Text altSerial;     // the header's number, where the serial-number text is another
  Text manufactured;  // "week/year" ("8/2007"), or the year alone
};

struct StorageRecord {
  Text name, model, serial, firmware, interface;
  Text type;     // "SSD" or "HDD"
  Count sizeMb;  // decimal megabytes, as disk makers count
};

struct NetworkRecord {
  Text name, mac;
  Text type;  // "ethernet" or "wifi"
  bool virtualDevice = false;
};

struct OperatingSystemRecord {
  Text name, version, architecture;
  Text kernelVersion;  // Linux: the kernel release; Windows: the build number
};

struct InventoryModel {
  std::string deviceId;
  Text name;       // --name, else the host name
  Text domain;     // the DNS or Windows domain
  Text workgroup;  // the domain, else the Windows workgroup
  Text uuid;       // SystemUuid: none when it tells no machine apart
  Count memoryMb;  // the installed modules together
  BiosRecord bios;
  std::vector<ProcessorRecord> processors;  // the processors the system runs, in table order
  std::vector<MemoryRecord> memories;       // every memory socket, empty ones too
  std::vector<SlotRecord> slots;
  std::vector<PortRecord> ports;
  std::vector<BatteryRecord> batteries;
  // The live machine's parts; none for a table from a file.
  std::optional<std::vector<VideoRecord>> videos;
  std::optional<std::vector<MonitorRecord>> monitors;
  std::optional<std::vector<StorageRecord>> storages;
  std::optional<std::vector<NetworkRecord>> networks;
  std::optional<OperatingSystemRecord> operatingSystem;
  std::optional<machine::SecureBootState> secureBoot;
};

InventoryModel ReadInventory(const MachineInventory& machine);

}  // namespace brask::inventory
