/*
 * Turns a machine's inventory into one XML string. ReadInventory first reduces the machine to an
 * InventoryModel; the section functions then walk that model and write through one shared Ocs
 * object. The order of the calls is the order of the elements, so a function must close what it
 * opened before the next one starts. HARDWARE carries a CHECKSUM computed from the same model, and
 * its bits have to agree with the sections that are written.
 */
#include "inventory/OcsInventory.h"

#include <cstdint>

#include "inventory/InventoryModel.h"
#include "inventory/XmlWriter.h"

namespace brask::inventory {

namespace {

// The sections of HARDWARE's CHECKSUM: the server rewrites those whose bit is set.
enum Section : uint32_t {
  kHardware = 1,
  kBios = 2,
  kMemories = 4,
  kSlots = 8,
  kMonitors = 64,
  kPorts = 128,
  kStorages = 256,
  kNetworks = 4096,
  kVideos = 32768,
  kCpus = 262144,
  kBatteries = 1048576,
};

// Wraps the writer so that an absent fact leaves no element behind: Put tests the value first,
// while Value writes unconditionally and suits what is known in any case. A value that is present
// is written even when it is 0.
class Ocs {
 public:
  void Put(const char* element, const Text& text) {
    if (text) xml.TextElement(element, *text);
  }
  void Put(const char* element, const Count& count) {
    if (count) xml.TextElement(element, std::to_string(*count));
  }
  void Value(const char* element, std::string_view text) { xml.TextElement(element, text); }

  XmlWriter xml;
};

// Sets a bit only for a section that OcsInventoryXml writes at least once. One processor, one
// memory and nothing else give 1 + 2 + 4 + 262144 = 262151. A new section needs both its bit here
// and its call there.
uint32_t Checksum(const InventoryModel& m) {
  // HARDWARE and BIOS are written for every machine, so their bits need no test.
  uint32_t sections = kHardware | kBios;
  if (!m.memories.empty()) sections |= kMemories;
  if (!m.slots.empty()) sections |= kSlots;
  if (!m.ports.empty()) sections |= kPorts;
  // From here to the monitors the lists are optional: a list that was not read and one that is
  // empty both leave the bit clear.
  if (m.storages && !m.storages->empty()) sections |= kStorages;
  if (m.networks && !m.networks->empty()) sections |= kNetworks;
  if (m.videos && !m.videos->empty()) sections |= kVideos;
  if (m.monitors && !m.monitors->empty()) sections |= kMonitors;
  if (!m.processors.empty()) sections |= kCpus;
  if (!m.batteries.empty()) sections |= kBatteries;
  return sections;
}

void Hardware(Ocs& out, const InventoryModel& m) {
  out.xml.StartElement("HARDWARE");
  out.Value("CHECKSUM", std::to_string(Checksum(m)));
  out.Put("NAME", m.name);
  out.Put("UUID", m.uuid);
  out.Put("MEMORY", m.memoryMb);
  // The type and speed come from the first processor alone, while PROCESSORN counts the records:
  // two records give 2, whatever their cores. Without a processor all three elements are left out,
  // and front() is not called on an empty list.
  if (!m.processors.empty()) {
    const ProcessorRecord& first = m.processors.front();
    out.Put("PROCESSORT", first.name);
    out.Put("PROCESSORS", first.currentSpeed);
    out.Value("PROCESSORN", std::to_string(m.processors.size()));
  }
  if (const auto& os = m.operatingSystem) {
    out.Put("OSNAME", os->name);
    out.Put("OSVERSION", os->version);
    out.Put("OSCOMMENTS", os->kernelVersion);
  }
  out.Put("WORKGROUP", m.workgroup);
  out.xml.EndElement();
}

// Puts system, firmware, board and chassis facts side by side in one element, where the prefixes
// S, B and M keep the like-named ones apart. The element is written even if each fact is absent,
// which is why its CHECKSUM bit is fixed.
void Bios(Ocs& out, const InventoryModel& m) {
  const BiosRecord& b = m.bios;
  out.xml.StartElement("BIOS");
  out.Put("SMANUFACTURER", b.systemManufacturer);
  out.Put("SMODEL", b.systemProduct);
  out.Put("SSN", b.systemSerial);
  out.Put("TYPE", b.chassisType);
  out.Put("BMANUFACTURER", b.vendor);
  out.Put("BVERSION", b.version);
  out.Put("BDATE", b.releaseDate);  // the firmware's MM/DD/YYYY, as OCS agents send it
  out.Put("MMANUFACTURER", b.boardManufacturer);
  out.Put("MMODEL", b.boardProduct);
  out.Put("MSN", b.boardSerial);
  out.Put("ASSETTAG", b.chassisAssetTag);
  out.xml.EndElement();
}

void Cpus(Ocs& out, const InventoryModel& m) {
  for (const ProcessorRecord& p : m.processors) {
    out.xml.StartElement("CPUS");
    out.Put("TYPE", p.name);
    out.Put("MANUFACTURER", p.manufacturer);
    out.Put("SOCKET", p.socket);
    out.Put("SPEED", p.currentSpeed);
    out.Put("CORES", p.coreCount);
    out.Put("THREADS", p.threadCount);
    // The thread count fills two elements; a change to one source should consider the other.
    out.Put("LOGICAL_CPUS", p.threadCount);
    out.Put("VOLTAGE", p.voltage);
    out.xml.EndElement();
  }
}

void Memories(Ocs& out, const InventoryModel& m) {
  for (const MemoryRecord& r : m.memories) {
    out.xml.StartElement("MEMORIES");
    out.Put("CAPTION", r.locator);
    out.Put("DESCRIPTION", r.formFactor);
    out.Put("CAPACITY", r.sizeMb);
    out.Put("TYPE", r.type);
    out.Put("SPEED", r.speed);
    // The slot goes through Value, so each memory has this element, also for slot 0.
    out.Value("NUMSLOTS", std::to_string(r.slot));
    out.Put("SERIALNUMBER", r.serial);
    out.xml.EndElement();
  }
}

// Dereferences the optional list untested, as Monitors, Storages and Networks do; the caller must
// have checked that it is there.
void Videos(Ocs& out, const InventoryModel& m) {
  for (const VideoRecord& r : *m.videos) {
    out.xml.StartElement("VIDEOS");
    out.Put("NAME", r.name);
    out.Put("MEMORY", r.memoryMb);
    out.xml.EndElement();
  }
}

void Monitors(Ocs& out, const InventoryModel& m) {
  for (const MonitorRecord& r : *m.monitors) {
    out.xml.StartElement("MONITORS");
    out.Put("MANUFACTURER", r.manufacturer);
    out.Put("CAPTION", r.model);
    out.Put("DESCRIPTION", r.manufactured);
    out.Put("SERIAL", r.serial);
    out.xml.EndElement();
  }
}

void Storages(Ocs& out, const InventoryModel& m) {
  for (const StorageRecord& r : *m.storages) {
    out.xml.StartElement("STORAGES");
    out.Put("NAME", r.name);
    out.Put("MODEL", r.model);
    out.Put("DESCRIPTION", r.interface);
    out.Put("TYPE", r.type);
    out.Put("DISKSIZE", r.sizeMb);
    out.Put("SERIALNUMBER", r.serial);
    out.Put("FIRMWARE", r.firmware);
    out.xml.EndElement();
  }
}

void Networks(Ocs& out, const InventoryModel& m) {
  for (const NetworkRecord& r : *m.networks) {
    out.xml.StartElement("NETWORKS");
    out.Put("DESCRIPTION", r.name);
    out.Put("MACADDR", r.mac);
    out.Put("TYPE", r.type);
    // A plain flag rather than an optional fact, so "0" is written too instead of leaving the
    // element out.
    out.Value("VIRTUALDEV", r.virtualDevice ? "1" : "0");
    out.xml.EndElement();
  }
}

// The names cross over here: the record's designation fills NAME, and DESIGNATION takes its id.
void Slots(Ocs& out, const InventoryModel& m) {
  for (const SlotRecord& r : m.slots) {
    out.xml.StartElement("SLOTS");
    out.Put("NAME", r.designation);
    out.Put("DESCRIPTION", r.description);
    out.Put("DESIGNATION", r.id);
    out.Put("STATUS", r.usage);
    out.xml.EndElement();
  }
}

void Ports(Ocs& out, const InventoryModel& m) {
  for (const PortRecord& r : m.ports) {
    out.xml.StartElement("PORTS");
    out.Put("NAME", r.name);
    out.Put("CAPTION", r.externalConnector);
    out.Put("DESCRIPTION", r.internalConnector);
    out.Put("TYPE", r.type);
    out.xml.EndElement();
  }
}

// Takes a single record instead of the model, because the caller picks which battery is sent.
void Battery(Ocs& out, const BatteryRecord& r) {
  out.xml.StartElement("BATTERIES");
  out.Put("NAME", r.name);
  out.Put("MANUFACTURER", r.manufacturer);
  out.Put("SERIALNUMBER", r.serial);
  out.Put("CHEMISTRY", r.chemistry);
  out.Put("LOCATION", r.location);
  if (r.date) out.Value("MANUFACTUREDATE", IsoDate(*r.date));
  // The unit is part of the element's text, so 50000 becomes "50000 mWh"; Put would write the bare
  // number.
  if (r.capacityMwh) out.Value("DESIGNCAPACITY", std::to_string(*r.capacityMwh) + " mWh");
  if (r.voltageMv) out.Value("DESIGNVOLTAGE", std::to_string(*r.voltageMv) + " mV");
  out.Put("SBDSVERSION", r.sbdsVersion);
  out.xml.EndElement();
}

}  // namespace

std::string OcsInventoryXml(const MachineInventory& machine) {
  const InventoryModel m = ReadInventory(machine);
  Ocs out;
  out.xml.StartElement("REQUEST");
  out.Value("DEVICEID", m.deviceId);
  out.Value("QUERY", "INVENTORY");
  out.xml.StartElement("CONTENT");
  Hardware(out, m);
  Bios(out, m);
  Cpus(out, m);
  Memories(out, m);
  // These four tests guard the dereferences inside the functions. A list that is present but empty
  // passes and writes nothing, in step with its clear CHECKSUM bit.
  if (m.videos) Videos(out, m);
  if (m.monitors) Monitors(out, m);
  if (m.storages) Storages(out, m);
  if (m.networks) Networks(out, m);
  Slots(out, m);
  Ports(out, m);
  // The server keeps one battery per machine, and of two BATTERIES sections it stores an empty
  // row: the first battery alone is sent.
  if (!m.batteries.empty()) Battery(out, m.batteries.front());
  // CONTENT and REQUEST get no EndElement here; closing them is left to Finish, so a further
  // section has to go above this line.
  return out.xml.Finish();
}

}  // namespace brask::inventory
