#pragma once
// The one reading of a machine that both inventory formats write: firmware fields through the
// structure classes and the layouts' rules, the adapters and the system's facts as they are.
// Every text is a DocumentText; a fact that is unknown, empty or that the table leaves out stays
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
  Text systemManufacturer, systemProduct, systemSerial, systemSku;
  Text boardManufacturer, boardProduct, boardSerial;
  Text chassisType, chassisSerial, chassisAssetTag;
};

struct ProcessorRecord {
  Text name, manufacturer, socket, family, id, serial, voltage;  // voltage: "1.2 V"
  Count currentSpeed, maxSpeed, externalClock;                   // MHz
  Count coreCount, coresEnabled, threadCount;
};

struct MemoryRecord {
  Text locator, bank, type, formFactor, manufacturer, serial, partNumber;
  Count sizeMb, speed;  // speed in MT/s
  uint64_t slot = 0;    // 1-based place among all the table's memory devices, empty ones too
};

struct SlotRecord {
  Text designation, type, usage;
  Count id;
  std::optional<bool> inUse;  // known only for "Available" and "In use"
};

struct PortRecord {
  Text internalDesignator, externalDesignator, internalConnector, externalConnector, type;
};

struct BatteryRecord {
  Text location, manufacturer, name, serial, chemistry, sbdsVersion;
  std::optional<CalendarDate> date;
  Count capacityMwh, voltageMv;
};

struct VideoRecord {
  Text name;
  Count memoryMb;
};

struct StorageRecord {
  Text name, model, serial, firmware, interface;
  std::optional<machine::DiskKind> kind;
  Count sizeMb;  // decimal megabytes, as disk makers count
};

struct NetworkRecord {
  Text name, mac;
  std::optional<machine::NetworkKind> kind;
  bool virtualDevice = false;
};

struct OperatingSystemRecord {
  Text name, version, buildNumber, kernelRelease, architecture;
};

struct InventoryModel {
  std::string deviceId;
  Text name;  // --name, else the host name
  Text domain, workgroup;
  Text uuid;       // the system UUID as text, lower case, unless all 00h or all FFh
  Count memoryMb;  // the installed modules together
  BiosRecord bios;
  std::vector<ProcessorRecord> processors;  // populated sockets only
  std::vector<MemoryRecord> memories;       // installed modules only
  std::vector<SlotRecord> slots;
  std::vector<PortRecord> ports;
  std::vector<BatteryRecord> batteries;
  // The live machine's parts; none for a table from a file.
  std::optional<std::vector<VideoRecord>> videos;
  std::optional<std::vector<StorageRecord>> storages;
  std::optional<std::vector<NetworkRecord>> networks;
  std::optional<OperatingSystemRecord> operatingSystem;
};

InventoryModel ReadInventory(const MachineInventory& machine);

}  // namespace brask::inventory
