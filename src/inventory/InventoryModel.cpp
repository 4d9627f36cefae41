#include "inventory/InventoryModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/Utf.h"
#include "inventory/DeviceId.h"
#include "inventory/FillerText.h"
#include "inventory/JsonText.h"
#include "inventory/LayoutFields.h"
#include "smbios/CodeNames.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

// Used for memory sizes; disk sizes are divided by 1000000 instead.
constexpr uint64_t kMiB = 1024 * 1024;

// A firmware string: none when it is empty, only blanks or a filler text.
Text Firmware(const std::string& ansi) {
  std::string text = FirmwareText(ansi);
  if (text.empty() || IsFillerText(text)) return std::nullopt;
  return text;
}

Text Fact(const std::string& utf8) {
  std::string text = DocumentText(utf8);
  if (text.empty()) return std::nullopt;
  return text;
}

Text Fact(const std::optional<std::string>& utf8) {
  if (!utf8) return std::nullopt;
  return Fact(*utf8);
}

Text Fact(const std::optional<std::u16string>& utf16) {
  if (!utf16) return std::nullopt;
  return Fact(base::Utf16ToUtf8(*utf16));
}

// A count in which 0 means the firmware does not know it.
Count Known(Count value) {
  // A missing value passes through as none, so callers can wrap FieldValue directly.
  if (value && *value == 0) return std::nullopt;
  return value;
}

// DSP0134's name of a code (smbios/CodeNames.h), unless it has none or it is "Unknown".
Text Named(const std::optional<std::string>& name) {
  if (!name || *name == "Unknown") return std::nullopt;
  return DecoderText(*name);
}

// The name of the code in a structure's field, by the function that names its codes; none when
// the structure is too short for the field.
Text Named(const smbios::TRawStructure& s, const char* field,
           std::optional<std::string> (*name)(uint32_t)) {
  const Count code = FieldValue(s, field);
  if (!code) return std::nullopt;
  return Named(name(static_cast<uint32_t>(*code)));
}

BiosRecord Bios(const smbios::TSmbiosReader& reader) {
  BiosRecord bios;
  if (const auto* b = reader.BiosInfo(); b && !b->RAWBiosInformation.IsNull()) {
    bios.vendor = Firmware(b->VendorStr());
    bios.version = Firmware(b->VersionStr());
    bios.releaseDate = Firmware(b->ReleaseDateStr());
    if (bios.releaseDate) bios.date = FirmwareDate(*bios.releaseDate);
  }
  if (const auto* s = reader.SysInfo(); s && !s->RAWSystemInformation.IsNull()) {
    bios.systemManufacturer = Firmware(s->ManufacturerStr());
    bios.systemProduct = Firmware(s->ProductNameStr());
    bios.systemSerial = Firmware(s->SerialNumberStr());
    bios.systemSku = Firmware(s->SKUNumberStr());
  }
  if (reader.HasBaseBoardInfo()) {
    const auto& board = reader.BaseBoardInfo().front();
    bios.boardManufacturer = Firmware(board.ManufacturerStr());
    bios.boardProduct = Firmware(board.ProductStr());
    bios.boardSerial = Firmware(board.SerialNumberStr());
  }
  if (reader.HasEnclosureInfo()) {
    const auto& chassis = reader.EnclosureInfo().front();
    if (const Count type = FieldValue(chassis.RAWEnclosureInformation, "type"))
      bios.chassisType = Named(smbios::ChassisTypeName(static_cast<uint8_t>(*type)));
    bios.chassisSerial = Firmware(chassis.SerialNumberStr());
    bios.chassisAssetTag = Firmware(chassis.AssetTagNumberStr());
  }
  // Where the system's serial number is blank or filler, the chassis often holds the real one.
  if (!bios.systemSerial) bios.systemSerial = bios.chassisSerial;
  return bios;
}

// The eight bytes of the Processor ID as dmidecode shows them: "A7 06 09 00 00 FB EB BF".
Text ProcessorId(const smbios::TRawStructure& s) {
  const Count id = FieldValue(s, "processor_id");
  if (!id) return std::nullopt;
  std::string text;
  for (int i = 0; i < 8; ++i) {
    char pair[4];
    // Lowest byte first: for the id BFEBFB00000906A7h, shift 0 gives "A7", shift 8 gives " 06" and
    // shift 56 gives " BF". The blank goes before each pair except the first, so none trails.
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X",
                  static_cast<unsigned>((*id >> (8 * i)) & 0xFF));
    text += pair;
  }
  return text;
}

std::vector<ProcessorRecord> Processors(const smbios::TSmbiosReader& reader) {
  std::vector<ProcessorRecord> processors;
  for (const auto& p : reader.ProcessorInfo()) {
    // An empty socket, or a processor disabled in setup or by the BIOS, is no CPU of the machine.
    if (!p.ProcessorUsable()) continue;
    const smbios::TRawStructure& s = p.RAWProcessorInformation;
    ProcessorRecord cpu;
    cpu.family = Named(smbios::ProcessorFamilyName(s));
    cpu.name = Firmware(p.ProcessorVersionStr());
    if (!cpu.name && cpu.family != "Other") cpu.name = cpu.family;
    cpu.manufacturer = Firmware(p.ProcessorManufacturerStr());
    cpu.socket = Firmware(p.SocketDesignationStr());
    cpu.id = ProcessorId(s);
    cpu.serial = Firmware(p.SerialNumberStr());
    if (const double volts = smbios::fields::ProcessorVoltage(s); volts > 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%.1f V", volts);
      cpu.voltage = text;
    }
    cpu.currentSpeed = Known(FieldValue(s, "current_speed"));
    cpu.maxSpeed = Known(FieldValue(s, "max_speed"));
    cpu.externalClock = Known(FieldValue(s, "external_clock"));
    cpu.coreCount = Known(FieldValue(s, "core_count"));
    cpu.coresEnabled = Known(FieldValue(s, "core_enabled"));
    cpu.threadCount = Known(FieldValue(s, "thread_count"));
    processors.push_back(std::move(cpu));
  }
  return processors;
}

std::vector<MemoryRecord> Memories(const smbios::TSmbiosReader& reader) {
  std::vector<MemoryRecord> memories;
  uint64_t slot = 0;
  for (const auto& m : reader.MemoryDeviceInfo()) {
    const smbios::TRawStructure& s = m.RAWMemoryDeviceInfo;
    MemoryRecord memory;
    memory.slot = ++slot;
    memory.locator = Firmware(m.GetDeviceLocatorStr());
    memory.bank = Firmware(m.GetBankLocatorStr());
    memory.type = Named(s, "memory_type", &smbios::MemoryTypeName);
    memory.formFactor = Named(s, "form_factor", &smbios::MemoryFormFactorName);
    // An empty socket (size 0) stays a row of the socket alone, where memory can be added:
    // what firmware leaves in the module's fields there describes no module.
    const Count bytes = FieldValue(s, "size");
    if (bytes == uint64_t{0}) {
      memories.push_back(std::move(memory));
      continue;
    }
    if (bytes) memory.sizeMb = *bytes / kMiB;
    memory.manufacturer = Firmware(m.ManufacturerStr());
    memory.serial = Firmware(m.SerialNumberStr());
    memory.partNumber = Firmware(m.PartNumberStr());
    memory.speed = Known(FieldValue(s, "speed"));
    memories.push_back(std::move(memory));
  }
  return memories;
}

// The slot's data bus width before its type, as the inventory agents show a slot: the type can
// name more lanes than are wired ("x8 PCI Express Gen 5 x16").
Text SlotDescription(const smbios::TRawStructure& s) {
  const Text type = Named(s, "slot_type", &smbios::SlotTypeName);
  const Text width = Named(s, "slot_data_bus_width", &smbios::SlotDataBusWidthName);
  if (!type || !width || *width == "Other") return type;
  return *width + " " + *type;
}

std::vector<SlotRecord> Slots(const smbios::TSmbiosReader& reader) {
  std::vector<SlotRecord> slots;
  for (const auto& slot : reader.SystemSlotInfo()) {
    const smbios::TRawStructure& s = slot.RAWSystemSlotInformation;
    SlotRecord record;
    record.designation = Firmware(slot.SlotDesignationStr());
    record.description = SlotDescription(s);
    record.usage = Named(s, "current_usage", &smbios::SlotUsageName);
    record.id = Known(FieldValue(s, "slot_id"));  // 0: the slot has no id
    const Count usage = FieldValue(s, "current_usage");
    if (usage == uint64_t{3}) record.inUse = false;  // Available
    if (usage == uint64_t{4}) record.inUse = true;   // In use
    slots.push_back(std::move(record));
  }
  return slots;
}

std::vector<PortRecord> Ports(const smbios::TSmbiosReader& reader) {
  std::vector<PortRecord> ports;
  for (const auto& port : reader.PortConnectorInfo()) {
    const smbios::TRawStructure& s = port.RAWPortConnectorInformation;
    PortRecord record;
    record.name = Firmware(port.InternalReferenceDesignatorStr());
    if (!record.name) record.name = Firmware(port.ExternalReferenceDesignatorStr());
    // Code 00h: there is no connector on that side, or the port has no type.
    if (FieldValue(s, "internal_connector_type").value_or(0) != 0)
      record.internalConnector = Named(s, "internal_connector_type", &smbios::ConnectorTypeName);
    if (FieldValue(s, "external_connector_type").value_or(0) != 0)
      record.externalConnector = Named(s, "external_connector_type", &smbios::ConnectorTypeName);
    if (FieldValue(s, "port_type").value_or(0) != 0)
      record.type = Named(s, "port_type", &smbios::PortTypeName);
    ports.push_back(std::move(record));
  }
  return ports;
}

std::vector<BatteryRecord> Batteries(const smbios::TSmbiosReader& reader) {
  std::vector<BatteryRecord> batteries;
  for (const auto& battery : reader.BatteryInformation()) {
    const smbios::TRawStructure& s = battery.RAWBatteryInfo;
    BatteryRecord record;
    record.location = Firmware(battery.GetLocationStr());
    record.manufacturer = Firmware(battery.GetManufacturerStr());
    record.name = Firmware(battery.GetDeviceNameStr());
    record.sbdsVersion = Firmware(battery.GetSBDSVersionNumberStr());
    // The strings when the firmware fills them, else the Smart Battery Data fields.
    record.serial = Firmware(battery.GetSerialNumberStr());
    // An SBDS serial number of 0 is the zeros-alone filler, as a string of zeros would be.
    if (!record.serial)
      if (const Count sbds = Known(FieldValue(s, "sbds_serial_number"))) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(*sbds));
        record.serial = text;
      }
    const Count chemistry = FieldValue(s, "device_chemistry");
    record.chemistry = chemistry == uint64_t{2}
                           ? Firmware(battery.GetSBDSDeviceChemistryStr())
                           : Named(s, "device_chemistry", &smbios::BatteryChemistryName);
    if (const Text date = Firmware(battery.GetManufacturerDateStr()))
      record.date = FirmwareDate(*date);
    else if (const auto sbds = smbios::fields::SbdsManufactureDate(s))
      record.date = CalendarDate{sbds->Year, sbds->Month, sbds->Day};
    record.capacityMwh = Known(FieldValue(s, "design_capacity"));
    record.voltageMv = Known(FieldValue(s, "design_voltage"));
    batteries.push_back(std::move(record));
  }
  return batteries;
}

// Both texts known and the same, without regard to the case of ASCII letters.
bool SameText(const Text& a, const Text& b) {
  if (!a || !b || a->size() != b->size()) return false;
  return std::equal(a->begin(), a->end(), b->begin(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// What the system's reading of a battery adds to the table's record of it: the capacity it holds
// today, and what the table leaves out.
void AddLiveReading(BatteryRecord& record, const machine::BatteryWear& live) {
  record.realCapacityMwh = Known(live.fullChargeCapacityMilliwattHours);
  if (!record.name) record.name = Fact(live.model);
  if (!record.manufacturer) record.manufacturer = Fact(live.manufacturer);
  if (!record.serial) record.serial = Fact(live.serialNumber);
  if (!record.capacityMwh) record.capacityMwh = Known(live.designCapacityMilliwattHours);
}

// The system's batteries joined to the table's: a live battery is the table's battery of the same
// serial number or name (the table's Device Name is the battery's model); after those, one
// battery left on each side is the same one (a laptop's battery, whose table record and the
// system's reading number it differently). Any other live battery is a record of its own, named
// by its model, else by the system's name of it.
void AddLiveBatteries(std::vector<BatteryRecord>& batteries,
                      const std::vector<machine::BatteryWear>& live) {
  std::vector<bool> joined(batteries.size(), false);
  std::vector<const machine::BatteryWear*> unjoined;
  for (const machine::BatteryWear& battery : live) {
    const Text serial = Fact(battery.serialNumber), model = Fact(battery.model);
    bool found = false;
    for (size_t i = 0; i < batteries.size() && !found; ++i) {
      if (joined[i]) continue;
      if (!SameText(batteries[i].serial, serial) && !SameText(batteries[i].name, model)) continue;
      AddLiveReading(batteries[i], battery);
      joined[i] = found = true;
    }
    if (!found) unjoined.push_back(&battery);
  }
  if (unjoined.size() == 1 && std::count(joined.begin(), joined.end(), false) == 1) {
    const auto left = std::find(joined.begin(), joined.end(), false) - joined.begin();
    AddLiveReading(batteries[static_cast<size_t>(left)], *unjoined.front());
    return;
  }
  for (const machine::BatteryWear* battery : unjoined) {
    BatteryRecord record;
    AddLiveReading(record, *battery);
    if (!record.name) record.name = Fact(battery->name);
    batteries.push_back(std::move(record));
  }
}

std::vector<MonitorRecord> Monitors(const std::vector<machine::DisplayFacts>& displays) {
  std::vector<MonitorRecord> monitors;
  for (const machine::DisplayFacts& display : displays) {
    MonitorRecord monitor;
    monitor.manufacturer = Fact(display.makerName);
    if (!monitor.manufacturer) monitor.manufacturer = Fact(display.makerId);
    monitor.model = Fact(display.modelName);
    if (!monitor.model) {
      // Laptop panels name no product, only maker and part number in texts of their own.
      std::string texts;
      for (const std::string& text : display.texts)
        if (const Text t = Fact(text)) texts += (texts.empty() ? "" : " ") + *t;
      monitor.model = Fact(texts);
    }
    const Text headerSerial =
        display.serialNumber ? Text(std::to_string(*display.serialNumber)) : std::nullopt;
    monitor.serial = Fact(display.serialText);
    if (!monitor.serial)
      monitor.serial = headerSerial;
    else if (headerSerial != monitor.serial)
      monitor.altSerial = headerSerial;
    if (display.yearOfManufacture) {
      monitor.manufactured = std::to_string(*display.yearOfManufacture);
      if (display.weekOfManufacture)
        monitor.manufactured =
            std::to_string(*display.weekOfManufacture) + "/" + *monitor.manufactured;
    }
    monitors.push_back(std::move(monitor));
  }
  return monitors;
}

std::vector<VideoRecord> Videos(const std::vector<graphics::GraphicsAdapterInfo>& adapters) {
  std::vector<VideoRecord> videos;
  for (const auto& adapter : adapters) {
    VideoRecord video;
    video.name = Fact(adapter.Name);
    // Requiring a positive size keeps the cast to unsigned from turning a negative number into a
    // huge one. A size below one MiB is rounded down to 0 and stays present.
    if (adapter.AdapterRAM && *adapter.AdapterRAM > 0)
      video.memoryMb = static_cast<uint64_t>(*adapter.AdapterRAM) / kMiB;
    videos.push_back(std::move(video));
  }
  return videos;
}

std::vector<StorageRecord> Storages(const std::vector<machine::DiskFacts>& disks) {
  std::vector<StorageRecord> storages;
  for (const auto& disk : disks) {
    StorageRecord storage;
    storage.name = Fact(disk.name);
    storage.model = Fact(disk.model);
    storage.serial = Fact(disk.serialNumber);
    storage.firmware = Fact(disk.firmwareRevision);
    storage.interface = Fact(disk.interfaceType);
    if (disk.kind) storage.type = *disk.kind == machine::DiskKind::SSD ? "SSD" : "HDD";
    if (disk.sizeBytes) storage.sizeMb = *disk.sizeBytes / 1000000;
    storages.push_back(std::move(storage));
  }
  return storages;
}

std::vector<NetworkRecord> Networks(const std::vector<machine::NetworkAdapterFacts>& adapters) {
  std::vector<NetworkRecord> networks;
  for (const auto& adapter : adapters) {
    NetworkRecord network;
    network.name = Fact(adapter.name);
    network.mac = Fact(adapter.macAddress);
    if (adapter.kind)
      network.type = *adapter.kind == machine::NetworkKind::Wired ? "ethernet" : "wifi";
    network.virtualDevice = !adapter.physical;
    networks.push_back(std::move(network));
  }
  return networks;
}

// The system's Product Name as the table gives it: part of the device id since ids were first
// made from serial numbers, so it stays as it was read then (filler and all).
std::string IdProduct(const smbios::TSmbiosReader& reader) {
  const auto* system = reader.SysInfo();
  if (!system || system->RAWSystemInformation.IsNull()) return {};
  return FirmwareText(system->ProductNameStr());
}

}  // namespace

InventoryModel ReadInventory(const MachineInventory& machine) {
  const smbios::TSmbiosReader& reader = machine.reader;
  InventoryModel model;
  model.name = Fact(machine.name);
  if (machine.facts && machine.facts->computer) {
    const machine::ComputerFacts& computer = *machine.facts->computer;
    if (!model.name) model.name = Fact(computer.hostName);
    model.domain = Fact(computer.domain);
    model.workgroup = model.domain ? model.domain : Fact(computer.workgroup);
  }
  model.uuid = SystemUuid(reader);
  model.bios = Bios(reader);
  model.deviceId = DeviceIdOf({model.uuid, model.bios.systemSerial, IdProduct(reader), model.name});
  model.processors = Processors(reader);
  model.memories = Memories(reader);
  for (const MemoryRecord& memory : model.memories)
    if (memory.sizeMb) model.memoryMb = model.memoryMb.value_or(0) + *memory.sizeMb;
  model.slots = Slots(reader);
  model.ports = Ports(reader);
  model.batteries = Batteries(reader);
  if (machine.adapters) model.videos = Videos(*machine.adapters);
  if (machine.facts) {
    AddLiveBatteries(model.batteries, machine.facts->batteries);
    model.monitors = Monitors(machine.facts->displays);
    if (machine.facts->firmwareSecurity)
      model.secureBoot = machine.facts->firmwareSecurity->secureBoot;
    model.storages = Storages(machine.facts->disks);
    model.networks = Networks(machine.facts->networkAdapters);
    if (const auto& os = machine.facts->operatingSystem) {
      const Text kernelRelease = Fact(os->kernelRelease);
      model.operatingSystem =
          OperatingSystemRecord{Fact(os->name), Fact(os->version), Fact(os->architecture),
                                kernelRelease ? kernelRelease : Fact(os->buildNumber)};
    }
  }
  return model;
}

}  // namespace brask::inventory
