#include "machine/linux/DiskHealthDevices.h"

#include <atasmart.h>
#include <fcntl.h>
#include <libnvme.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"
#include "machine/ReadWithin.h"

namespace brask::machine::os_linux {
namespace {

std::string SystemReason(int error) {
  return std::strerror(error);
}

DiskHealth ReadNvme(const std::string& name, const std::filesystem::path& device) {
  const std::string where = device.string();
  // A plain open: a device that never answers holds this thread, which the caller's bound
  // leaves behind.
  const int fd = ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw base::Error(where + ": " + SystemReason(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  nvme_smart_log log{};
  // The controller's log for all namespaces (a namespace's own log is optional).
  const int status = nvme_get_log_smart(fd, NVME_NSID_ALL, false, &log);
  if (status < 0) throw base::Error(where + ": the health log: " + SystemReason(errno));
  if (status > 0) {
    throw base::Error(where + ": the drive refused the health log (status " +
                      std::to_string(status) + ")");
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&log);
  DiskHealth health = ParseNvmeHealthLog({bytes, sizeof log}, where);
  health.disk = name;
  return health;
}

void CollectAttribute(SkDisk*, const SkSmartAttributeParsedData* a, void* userdata) {
  auto& attributes = *static_cast<std::vector<AtaAttribute>*>(userdata);
  AtaAttribute attribute;
  attribute.id = a->id;
  attribute.flags = a->flags;
  attribute.value = a->current_value;
  attribute.worst = a->worst_value;
  if (a->threshold_valid) attribute.threshold = a->threshold;
  for (int i = 5; i >= 0; --i) attribute.raw = (attribute.raw << 8) | a->raw[i];
  attributes.push_back(attribute);
}

DiskHealth ReadAta(const std::string& name, const std::filesystem::path& device) {
  const std::string where = device.string();
  SkDisk* disk = nullptr;
  if (sk_disk_open(device.c_str(), &disk) < 0)
    throw base::Error(where + ": " + SystemReason(errno));
  struct Freer {
    SkDisk* disk;
    ~Freer() { sk_disk_free(disk); }
  } freer{disk};
  SkBool available = false;
  if (sk_disk_smart_is_available(disk, &available) < 0 || !available) {
    throw base::Error(where + ": the drive offers no SMART data");
  }
  if (sk_disk_smart_read_data(disk) < 0) {
    throw base::Error(where + ": the SMART data: " + SystemReason(errno));
  }
  std::vector<AtaAttribute> attributes;
  if (sk_disk_smart_parse_attributes(disk, CollectAttribute, &attributes) < 0) {
    throw base::Error(where + ": the SMART attributes: " + SystemReason(errno));
  }
  DiskHealth health;
  health.disk = name;
  health.protocol = DiskHealthProtocol::Ata;
  if (SkBool good = false; sk_disk_smart_status(disk, &good) >= 0) health.passed = good != 0;
  ApplyAtaAttributes(attributes, health);
  return health;
}

bool IsNvmeName(const std::string& name) {
  return name.rfind("nvme", 0) == 0;
}

}  // namespace

DiskHealth ReadDiskHealth(const std::string& name, const std::filesystem::path& device) {
  return IsNvmeName(name) ? ReadNvme(name, device) : ReadAta(name, device);
}

DiskHealthReadout ReadAllDiskHealth(const std::filesystem::path& sys,
                                    const std::filesystem::path& dev,
                                    std::chrono::milliseconds boundPerDisk) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(sys / "block", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool ata = name.rfind("sd", 0) == 0;
    const bool nvme = IsNvmeName(name) && name.find('n', 4) != std::string::npos;
    if (!ata && !nvme) continue;
    std::error_code linkError;
    const auto target = std::filesystem::read_symlink(it->path(), linkError).string();
    if (target.find("/usb") != std::string::npos) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());

  // Each disk on a thread of its own, so that every bound runs at the same time.
  using Outcome = std::variant<DiskHealth, std::string>;
  std::vector<std::optional<Outcome>> outcomes(names.size());
  std::vector<std::thread> readers;
  for (size_t i = 0; i < names.size(); ++i) {
    readers.emplace_back([&, i] {
      const std::string name = names[i];
      const std::filesystem::path device = dev / name;
      outcomes[i] = ReadWithin<Outcome>(boundPerDisk, [name, device]() -> Outcome {
        try {
          return ReadDiskHealth(name, device);
        } catch (const base::Error& fault) {
          return std::string(fault.what());
        }
      });
    });
  }
  for (auto& reader : readers) reader.join();

  DiskHealthReadout readout;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!outcomes[i]) {
      readout.warnings.push_back((dev / names[i]).string() + ": no answer within " +
                                 std::to_string(boundPerDisk.count()) + " ms");
    } else if (auto* health = std::get_if<DiskHealth>(&*outcomes[i])) {
      readout.disks.push_back(std::move(*health));
    } else {
      readout.warnings.push_back(std::get<std::string>(*outcomes[i]));
    }
  }
  return readout;
}

}  // namespace brask::machine::os_linux
