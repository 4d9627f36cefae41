/*
 * Turns the facts into members of a JSON object that the caller has already opened.
 * WriteMachineFacts writes the keys and hands each object to its own function, which passes the
 * single facts to the Member overloads; the type of the optional picks the overload. All of them
 * append to the same writer, so the order of the calls is the order in the document.
 */
#include "inventory/MachineJson.h"

namespace brask::inventory {

namespace {

void Member(JsonWriter& out, const char* key, const std::optional<std::string>& text) {
  if (!text) return;
  out.Key(key);
  out.String(*text);
}

// The test is on presence, not on the value: a size that is known to be 0 is still written as 0.
void Member(JsonWriter& out, const char* key, const std::optional<uint64_t>& number) {
  if (!number) return;
  out.Key(key);
  out.Number(*number);
}

// A known false is written as false; only an unknown flag is left out.
void Member(JsonWriter& out, const char* key, const std::optional<bool>& flag) {
  if (!flag) return;
  out.Key(key);
  out.Bool(*flag);
}

// If all three facts are missing, the object is still written, as {}.
void Computer(JsonWriter& out, const machine::ComputerFacts& computer) {
  out.BeginObject();
  Member(out, "host_name", computer.hostName);
  Member(out, "domain", computer.domain);
  Member(out, "workgroup", computer.workgroup);
  out.EndObject();
}

void OperatingSystem(JsonWriter& out, const machine::OperatingSystemFacts& os) {
  out.BeginObject();
  Member(out, "name", os.name);
  Member(out, "version", os.version);
  Member(out, "build_number", os.buildNumber);
  Member(out, "kernel_release", os.kernelRelease);
  Member(out, "architecture", os.architecture);
  out.EndObject();
}

void Disk(JsonWriter& out, const machine::DiskFacts& disk) {
  out.BeginObject();
  Member(out, "name", disk.name);
  Member(out, "model", disk.model);
  Member(out, "serial_number", disk.serialNumber);
  Member(out, "firmware_revision", disk.firmwareRevision);
  Member(out, "size", disk.sizeBytes);
  Member(out, "interface", disk.interfaceType);
  // An unknown kind leaves the member out, so that a disk is not called an HDD merely because it
  // is not known to be an SSD.
  if (disk.kind) {
    out.Key("kind");
    out.String(*disk.kind == machine::DiskKind::SSD ? "SSD" : "HDD");
  }
  Member(out, "removable", disk.removable);
  out.EndObject();
}

void NetworkAdapter(JsonWriter& out, const machine::NetworkAdapterFacts& adapter) {
  out.BeginObject();
  Member(out, "name", adapter.name);
  Member(out, "mac_address", adapter.macAddress);
  if (adapter.kind) {
    out.Key("kind");
    out.String(*adapter.kind == machine::NetworkKind::Wired ? "wired" : "wireless");
  }
  // This is a plain bool with no unknown state, so it is written for every adapter.
  out.Key("physical");
  out.Bool(adapter.physical);
  out.EndObject();
}

}  // namespace

void WriteMachineFacts(JsonWriter& out, const machine::MachineFacts& facts) {
  if (facts.computer) {
    out.Key("computer");
    Computer(out, *facts.computer);
  }
  if (facts.operatingSystem) {
    out.Key("operating_system");
    OperatingSystem(out, *facts.operatingSystem);
  }
  // Both lists are written even when they hold nothing, as [], so a reader finds these two keys in
  // every case.
  out.Key("disks");
  out.BeginArray();
  for (const auto& disk : facts.disks) Disk(out, disk);
  out.EndArray();
  out.Key("network_adapters");
  out.BeginArray();
  for (const auto& adapter : facts.networkAdapters) NetworkAdapter(out, adapter);
  out.EndArray();
}

}  // namespace brask::inventory
