/*
 * Turns a machine into the document by way of the InventoryModel. ReadInventory settles the values
 * first, the section builders then copy them to the format's member names, and GlpiInventoryJson
 * joins the sections and dumps the text. A value the model does not know is left out, not written
 * as null: Put sees to that for single members and PutList for whole sections. Builders whose part
 * of the model is optional dereference it unchecked, so GlpiInventoryJson tests that part before
 * it calls them.
 */
#include "inventory/GlpiInventory.h"

#include <nlohmann/json.hpp>

#include "inventory/InventoryModel.h"

namespace brask::inventory {

namespace {

// Members in the order they are set, as the format's own examples list them.
using Json = nlohmann::ordered_json;

// The test has to come before object[member], since operator[] on a missing member would itself
// insert a null.
void Put(Json& object, const char* member, const Text& text) {
  if (text) object[member] = *text;
}

// Only an unset count is skipped; a 0 is written. Where 0 means that the firmware does not know,
// the model has mostly turned it into none already.
void Put(Json& object, const char* member, const Count& count) {
  if (count) object[member] = *count;
}

// A section of objects: left out when the machine has none.
void PutList(Json& content, const char* section, Json list) {
  if (!list.empty()) content[section] = std::move(list);
}

// The format's three words for the firmware's Secure Boot.
const char* SecureBootWord(machine::SecureBootState state) {
  switch (state) {
    case machine::SecureBootState::On:
      return "enabled";
    case machine::SecureBootState::Off:
      return "disabled";
    case machine::SecureBootState::NotAvailable:
      break;
  }
  // Reached for NotAvailable, and for a value outside the three states.
  return "unsupported";
}

Json Bios(const InventoryModel& m) {
  Json bios = Json::object();
  const BiosRecord& b = m.bios;
  Put(bios, "bmanufacturer", b.vendor);
  Put(bios, "bversion", b.version);
  // A release date that FirmwareDate cannot read is left out here, though the model still holds
  // its text in releaseDate.
  if (b.date) bios["bdate"] = IsoDate(*b.date);
  Put(bios, "smanufacturer", b.systemManufacturer);
  Put(bios, "smodel", b.systemProduct);
  // The model falls back to the chassis's serial number when the system's is blank or filler, so
  // this can equal "enclosureserial".
  Put(bios, "ssn", b.systemSerial);
  Put(bios, "skunumber", b.systemSku);
  Put(bios, "mmanufacturer", b.boardManufacturer);
  Put(bios, "mmodel", b.boardProduct);
  Put(bios, "msn", b.boardSerial);
  Put(bios, "enclosureserial", b.chassisSerial);
  Put(bios, "assettag", b.chassisAssetTag);
  // Without a reading the member is missing; a reading of NotAvailable is written as
  // "unsupported".
  if (m.secureBoot) bios["secure_boot"] = SecureBootWord(*m.secureBoot);
  return bios;
}

Json Hardware(const InventoryModel& m) {
  Json hardware = Json::object();
  Put(hardware, "name", m.name);
  Put(hardware, "uuid", m.uuid);
  // The sum of the modules whose size is known: two of 8192 give 16384. It is missing when no
  // module has a size.
  Put(hardware, "memory", m.memoryMb);
  Put(hardware, "chassis_type", m.bios.chassisType);
  // When the machine has a domain, the model puts the domain in workgroup too, so this then
  // repeats "dns_domain".
  Put(hardware, "workgroup", m.workgroup);
  return hardware;
}

// Needs m.operatingSystem to be set.
Json OperatingSystem(const InventoryModel& m) {
  Json os = Json::object();
  const OperatingSystemRecord& o = *m.operatingSystem;
  Put(os, "full_name", o.name);
  Put(os, "version", o.version);
  // The kernel's release where the system gives one, else the build number.
  Put(os, "kernel_version", o.kernelVersion);
  Put(os, "arch", o.architecture);
  Put(os, "dns_domain", m.domain);
  // Name "pc1" in domain "corp" gives "pc1.corp". The name is the one given for the machine, if
  // any, before the host name.
  if (m.name && m.domain) os["fqdn"] = *m.name + "." + *m.domain;
  return os;
}

// Empty sockets and disabled processors were dropped by the model, so this array can be empty even
// when the table has processor structures.
Json Cpus(const InventoryModel& m) {
  Json cpus = Json::array();
  for (const ProcessorRecord& p : m.processors) {
    Json cpu = Json::object();
    Put(cpu, "name", p.name);
    Put(cpu, "manufacturer", p.manufacturer);
    Put(cpu, "familyname", p.family);
    Put(cpu, "speed", p.currentSpeed);
    Put(cpu, "external_clock", p.externalClock);
    // All cores here and the enabled ones in "core": a processor of 8 cores with 6 enabled gives 8
    // and 6.
    Put(cpu, "corecount", p.coreCount);
    Put(cpu, "core", p.coresEnabled);
    Put(cpu, "thread", p.threadCount);
    Put(cpu, "id", p.id);
    Put(cpu, "serial", p.serial);
    cpus.push_back(std::move(cpu));
  }
  return cpus;
}

Json Memories(const InventoryModel& m) {
  Json memories = Json::array();
  for (const MemoryRecord& r : m.memories) {
    Json memory = Json::object();
    Put(memory, "caption", r.locator);
    // For an empty socket the model fills only the slot, the locators, the type and the form
    // factor, so its row has no capacity, speed or maker.
    Put(memory, "capacity", r.sizeMb);
    Put(memory, "type", r.type);
    if (r.speed) memory["speed"] = std::to_string(*r.speed);  // a text in this format
    Put(memory, "description", r.formFactor);
    Put(memory, "manufacturer", r.manufacturer);
    Put(memory, "serialnumber", r.serial);
    Put(memory, "model", r.partNumber);
    // Counted from 1 over all memory devices, empty sockets included, so a number keeps its place
    // when a module is missing.
    memory["numslots"] = r.slot;
    memories.push_back(std::move(memory));
  }
  return memories;
}

Json Videos(const InventoryModel& m) {
  Json videos = Json::array();
  // Needs m.videos to be set; the monitors, storages and networks below rely on the same check by
  // the caller.
  for (const VideoRecord& r : *m.videos) {
    Json video = Json::object();
    Put(video, "name", r.name);
    // Bytes divided by 1048576: 2147483648 gives 2048.
    Put(video, "memory", r.memoryMb);
    videos.push_back(std::move(video));
  }
  return videos;
}

Json Monitors(const InventoryModel& m) {
  Json monitors = Json::array();
  for (const MonitorRecord& r : *m.monitors) {
    Json monitor = Json::object();
    Put(monitor, "name", r.model);
    Put(monitor, "caption", r.model);
    Put(monitor, "manufacturer", r.manufacturer);
    // Week and year as "12/2020", or the year alone when the week is unknown.
    Put(monitor, "description", r.manufactured);
    Put(monitor, "serial", r.serial);
    Put(monitor, "altserial", r.altSerial);
    monitors.push_back(std::move(monitor));
  }
  return monitors;
}

Json Storages(const InventoryModel& m) {
  Json storages = Json::array();
  for (const StorageRecord& r : *m.storages) {
    Json storage = Json::object();
    Put(storage, "name", r.name);
    Put(storage, "model", r.model);
    Put(storage, "serial", r.serial);
    Put(storage, "firmware", r.firmware);
    Put(storage, "interface", r.interface);
    // In units of 1000000 bytes, unlike the memory sizes: 512110190592 bytes give 512110.
    Put(storage, "disksize", r.sizeMb);
    storages.push_back(std::move(storage));
  }
  return storages;
}

Json Networks(const InventoryModel& m) {
  Json networks = Json::array();
  for (const NetworkRecord& r : *m.networks) {
    if (!r.name) continue;  // the format requires the description
    Json network = Json::object();
    network["description"] = *r.name;
    Put(network, "mac", r.mac);
    Put(network, "type", r.type);
    network["virtualdev"] = r.virtualDevice;
    networks.push_back(std::move(network));
  }
  return networks;
}

Json Batteries(const InventoryModel& m) {
  Json batteries = Json::array();
  for (const BatteryRecord& r : m.batteries) {
    Json battery = Json::object();
    Put(battery, "name", r.name);
    Put(battery, "manufacturer", r.manufacturer);
    Put(battery, "serial", r.serial);
    Put(battery, "chemistry", r.chemistry);
    if (r.date) battery["date"] = IsoDate(*r.date);
    Put(battery, "capacity", r.capacityMwh);
    // Comes only from the system's live reading of the battery, never from the table, so it is
    // missing for a table read from a file.
    Put(battery, "real_capacity", r.realCapacityMwh);
    Put(battery, "voltage", r.voltageMv);
    batteries.push_back(std::move(battery));
  }
  return batteries;
}

Json Slots(const InventoryModel& m) {
  Json slots = Json::array();
  for (const SlotRecord& r : m.slots) {
    if (!r.designation) continue;  // the format requires the name
    Json slot = Json::object();
    slot["name"] = *r.designation;
    Put(slot, "description", r.description);
    // The slot's number as text; an id of 0 was already made none by the model.
    if (r.id) slot["designation"] = std::to_string(*r.id);
    // Set only for the usage codes 3 (free) and 4 (used); any other code leaves the status out.
    if (r.inUse) slot["status"] = *r.inUse ? "used" : "free";
    slots.push_back(std::move(slot));
  }
  return slots;
}

Json Ports(const InventoryModel& m) {
  Json ports = Json::array();
  for (const PortRecord& r : m.ports) {
    if (!r.type) continue;  // the format requires the type
    Json port = Json::object();
    Put(port, "name", r.name);
    Put(port, "caption", r.externalConnector);
    Put(port, "description", r.internalConnector);
    port["type"] = *r.type;
    ports.push_back(std::move(port));
  }
  return ports;
}

}  // namespace

std::string GlpiInventoryJson(const MachineInventory& machine) {
  // Throws base::Error when nothing can serve as the device id; no document is made then.
  const InventoryModel m = ReadInventory(machine);
  Json content = Json::object();
  content["versionclient"] = std::string("Brask-Serwis_v") + BRASK_VERSION;
  if (Json bios = Bios(m); !bios.empty()) content["bios"] = std::move(bios);
  // Written even when it is empty, unlike the BIOS section above.
  content["hardware"] = Hardware(m);
  if (m.operatingSystem) content["operatingsystem"] = OperatingSystem(m);
  PutList(content, "cpus", Cpus(m));
  PutList(content, "memories", Memories(m));
  // The check guards the dereference in Videos; PutList then drops a list that was read but is
  // empty.
  if (m.videos) PutList(content, "videos", Videos(m));
  if (m.monitors) PutList(content, "monitors", Monitors(m));
  if (m.storages) PutList(content, "storages", Storages(m));
  if (m.networks) PutList(content, "networks", Networks(m));
  PutList(content, "batteries", Batteries(m));
  PutList(content, "slots", Slots(m));
  PutList(content, "ports", Ports(m));
  Json document = Json::object();
  document["deviceid"] = m.deviceId;
  document["action"] = "inventory";
  document["itemtype"] = "Computer";
  document["content"] = std::move(content);
  // Texts are valid UTF-8 already (DocumentText); replace guards against a slip all the same.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace brask::inventory
