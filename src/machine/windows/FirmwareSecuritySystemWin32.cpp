// The running Windows' answers for the firmware security reader. GetFirmwareType (Windows 8)
// and Tbsi_GetDeviceInfo (tbs.dll of Windows 8) are looked up when called, so that the program
// still starts on Vista and 7.
#include <windows.h>

#include "machine/windows/FirmwareSecuritySystem.h"

namespace brask::machine::os_windows {
namespace {

// What Tbsi_GetDeviceInfo fills, and TBS_CONTEXT_PARAMS2 with its includeTpm20 flag (bit 2), as
// Microsoft documents them; mingw-w64's tbs.h has neither.
struct TpmDeviceInfoData {
  UINT32 structVersion;
  UINT32 tpmVersion;
  UINT32 tpmInterfaceType;
  UINT32 tpmImpRevision;
};
// Windows reads this struct by address, so the order and size of its fields must stay as they are.
struct TbsContextParams2 {
  UINT32 version;  // TBS_CONTEXT_VERSION_TWO
  UINT32 flags;
};
constexpr UINT32 kContextVersionTwo = 2, kIncludeTpm20 = 1u << 2;

using GetFirmwareTypeFunction = BOOL(WINAPI*)(FIRMWARE_TYPE*);
using GetDeviceInfoFunction = UINT32(WINAPI*)(UINT32, PVOID);
using ContextCreateFunction = UINT32(WINAPI*)(const TbsContextParams2*, PVOID*);
using ContextCloseFunction = UINT32(WINAPI*)(PVOID);
using SubmitCommandFunction = UINT32(WINAPI*)(PVOID, UINT32, UINT32, const BYTE*, UINT32, BYTE*,
                                              UINT32*);

// Gives null when the module or the function is missing, so callers test the result before calling
// it. The step through void* keeps compilers from warning about a cast between unlike function
// pointer types.
template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded on the first call and kept, so functions looked up in it stay valid. A failed load is
// kept as well: later calls get null without another try.
HMODULE Tbs() {
  static const HMODULE module = LoadLibraryW(L"tbs.dll");
  return module;
}

class WindowsFirmwareSecurity : public FirmwareSecuritySystem {
 public:
  std::optional<uint32_t> FirmwareType() override {
    // kernel32.dll is loaded in every Windows process, so its handle can be fetched without
    // loading or freeing it.
    if (const auto get =
            Lookup<GetFirmwareTypeFunction>(GetModuleHandleW(L"kernel32.dll"), "GetFirmwareType")) {
      FIRMWARE_TYPE type = FirmwareTypeUnknown;
      // A failed call and any type other than BIOS or UEFI both end as no answer, which
      // ReadFirmwareSecurity turns into a warning.
      if (get(&type) && (type == FirmwareTypeBios || type == FirmwareTypeUefi)) {
        return static_cast<uint32_t>(type);
      }
      return std::nullopt;
    }
    // Before Windows 8: reading any firmware variable fails with ERROR_INVALID_FUNCTION on a
    // legacy BIOS, and otherwise (here: no such variable, or no rights) on UEFI.
    GetFirmwareEnvironmentVariableW(L"", L"{00000000-0000-0000-0000-000000000000}", nullptr, 0);
    // Only the error code tells the two apart, so no other API call may come between the query and
    // this line.
    return GetLastError() == ERROR_INVALID_FUNCTION ? FirmwareTypeBios : FirmwareTypeUefi;
  }

  RegistryDword SecureBootEnabled() override {
    RegistryDword answer;
    HKEY key = nullptr;
    // KEY_WOW64_64KEY makes a 32-bit build read the same registry view as a 64-bit one.
    answer.status =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                      0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key);
    if (answer.status != ERROR_SUCCESS) return answer;
    // `size` goes in as 4, the room in `value`; a longer value makes the query fail instead of
    // writing past it.
    DWORD type = 0, value = 0, size = sizeof value;
    answer.status = RegQueryValueExW(key, L"UEFISecureBootEnabled", nullptr, &type,
                                     reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A successful query may still have delivered another type or fewer bytes, which must not pass
    // for on or off.
    if (answer.status == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof value)) {
      answer.status = ERROR_INVALID_DATA;
    }
    answer.value = value;
    return answer;
  }

  std::optional<TbsDeviceInfo> TpmDeviceInfo() override {
    const auto get = Lookup<GetDeviceInfoFunction>(Tbs(), "Tbsi_GetDeviceInfo");
    if (get == nullptr) return std::nullopt;
    // Zeroed first, so tpmVersion is 0 if the call fails without filling it; ReadTpm checks the
    // result before the version.
    TpmDeviceInfoData info{};
    TbsDeviceInfo answer;
    answer.result = get(sizeof info, &info);
    answer.tpmVersion = info.tpmVersion;
    return answer;
  }

  // Creates a context, sends one command and closes the context again, so nothing carries over
  // from one command to the next.
  TbsAnswer SubmitTpmCommand(std::span<const uint8_t> command) override {
    TbsAnswer answer;
    const auto create = Lookup<ContextCreateFunction>(Tbs(), "Tbsi_Context_Create");
    const auto close = Lookup<ContextCloseFunction>(Tbs(), "Tbsip_Context_Close");
    const auto submit = Lookup<SubmitCommandFunction>(Tbs(), "Tbsip_Submit_Command");
    // Checked before a context exists, so none is opened that could not be closed. A missing
    // function is reported with the same code as a missing TPM.
    if (create == nullptr || close == nullptr || submit == nullptr) {
      answer.result = kTbsTpmNotFound;
      return answer;
    }
    const TbsContextParams2 params{kContextVersionTwo, kIncludeTpm20};
    PVOID context = nullptr;
    answer.result = create(&params, &context);
    // Nothing to close here, because no context was created.
    if (answer.result != kTbsSuccess) return answer;
    answer.response.resize(4096);
    UINT32 size = static_cast<UINT32>(answer.response.size());
    constexpr UINT32 kLocalityZero = 0, kPriorityNormal = 200;
    answer.result = submit(context, kLocalityZero, kPriorityNormal, command.data(),
                           static_cast<UINT32>(command.size()), answer.response.data(), &size);
    // Closed before the result is looked at, so that a failed command releases its context too.
    close(context);
    // Cuts the 4096 bytes of room to the answer's length; after a failed command the response is
    // empty.
    answer.response.resize(answer.result == kTbsSuccess && size <= answer.response.size() ? size
                                                                                          : 0);
    return answer;
  }
};

}  // namespace

std::unique_ptr<FirmwareSecuritySystem> CreateWindowsFirmwareSecuritySystem() {
  return std::make_unique<WindowsFirmwareSecurity>();
}

}  // namespace brask::machine::os_windows
