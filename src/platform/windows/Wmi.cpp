// The WMI stand-in on Windows: the WMI COM interfaces (IWbemLocator, IWbemServices,
// IEnumWbemClassObject, IWbemClassObject) behind the calls the program makes.
#include <wbemcli.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/Wmi.h"
#include "platform/windows/ComError.h"
#include "platform/windows/ComPtr.h"
#include "platform/windows/WmiVariant.h"

namespace brask::platform::os_windows {

namespace {

// Used for names and queries that go into error messages and, through Get, into the value
// conversion.
std::string Narrow(std::u16string_view text) {
  return base::Utf16ToUtf8(text);
}

// Reinterprets without copying, as wchar_t is 16 bits wide on Windows. It takes a std::u16string,
// not a view, because COM needs the closing null; the pointer is good only while that string
// lives. A temporary made in a call's argument lasts until that call returns.
const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// An owned BSTR; a null one for the optional arguments the caller left empty.
class Bstr {
 public:
  // The length is passed on, so the view needs no closing null. Empty text still gives a non-null
  // BSTR of length 0, so a null result here means that the allocation failed.
  explicit Bstr(std::u16string_view text)
      : value_(::SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()),
                                   static_cast<UINT>(text.size()))) {
    if (value_ == nullptr) throw base::Error("Out of memory for a COM string");
  }
  static Bstr OrNull(std::u16string_view text) { return text.empty() ? Bstr() : Bstr(text); }
  // The source is left null, and SysFreeString ignores null, so the string is freed once.
  Bstr(Bstr&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { ::SysFreeString(value_); }
  // Ownership stays here: a temporary Bstr in an argument list frees its string when the full
  // statement ends, after the COM call has returned.
  BSTR get() const { return value_; }

 private:
  Bstr() = default;
  BSTR value_ = nullptr;
};

// Holds a VARIANT that COM fills, and clears it on every way out, exceptions included, so a string
// or array inside is released.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&value_); }
  ~ScopedVariant() { ::VariantClear(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  // Lets &value be passed straight as a COM out parameter. It does not clear an earlier value, so
  // one object is filled once.
  VARIANT* operator&() { return &value_; }
  const VARIANT& get() const { return value_; }

 private:
  VARIANT value_;
};

bool IsLocal(std::u16string_view server) {
  return server.empty() || server == u"." || base::EqualsIgnoreAsciiCase(server, u"localhost");
}

// Who the calls run as. A remote connection with a user name carries the credentials on every
// proxy; they must outlive the proxies, so every object below holds on to them.
struct Credentials {
  bool local = true;
  std::u16string user, domain, password;
  // Points into the three strings above once Identity() has run, so they must not change or move
  // afterwards. The struct is therefore shared by pointer and not copied.
  COAUTHIDENTITY identity{};

  // Null means that the proxy uses the identity the process already runs under. Otherwise the
  // fields are filled in afresh; lengths count UTF-16 units without the closing null.
  COAUTHIDENTITY* Identity() {
    if (local || user.empty()) return nullptr;
    identity.User = reinterpret_cast<USHORT*>(user.data());
    identity.UserLength = static_cast<ULONG>(user.size());
    identity.Domain = reinterpret_cast<USHORT*>(domain.data());
    identity.DomainLength = static_cast<ULONG>(domain.size());
    identity.Password = reinterpret_cast<USHORT*>(password.data());
    identity.PasswordLength = static_cast<ULONG>(password.size());
    identity.Flags = SEC_WINNT_AUTH_IDENTITY_UNICODE;
    return &identity;
  }
};

// WMI checks who is asking on each call through the proxy: impersonation is needed for the
// Win32 classes. An object in our own process (no proxy) has nothing to set.
void SetProxyBlanket(IUnknown* proxy, Credentials& credentials, const std::string& what) {
  // A local proxy is authenticated per call; a remote one uses packet privacy, which also encrypts
  // the traffic, and carries the explicit identity if there is one.
  const HRESULT hr =
      credentials.local
          ? ::CoSetProxyBlanket(proxy, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                                EOAC_NONE)
          : ::CoSetProxyBlanket(proxy, RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT,
                                COLE_DEFAULT_PRINCIPAL, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                RPC_C_IMP_LEVEL_IMPERSONATE, credentials.Identity(), EOAC_NONE);
  // Must come before ThrowIfFailed, which would turn the case of an object without a proxy into an
  // error.
  if (hr == E_NOINTERFACE) return;
  ThrowIfFailed(hr, "Setting the security of the WMI connection for " + what);
}

class WindowsObject final : public WmiObject {
 public:
  WindowsObject(ComPtr<IWbemClassObject> object, std::shared_ptr<Credentials> credentials)
      : object_(std::move(object)), credentials_(std::move(credentials)) {}

  WmiValue Get(std::u16string_view name) const override {
    ScopedVariant value;
    CIMTYPE type = CIM_EMPTY;
    // The CIM type is fetched along with the value because the VARIANT alone does not tell it: a
    // 64-bit integer, for example, arrives as a string.
    const HRESULT hr = object_->Get(Wide(std::u16string(name)), 0, &value, &type, nullptr);
    // Tested first so that ClassName(), a further COM call, runs only when there is an error to
    // describe.
    if (FAILED(hr))
      ThrowIfFailed(hr, "Reading the WMI property " + Narrow(name) + " of " + ClassName());
    return WmiValueFromVariant(value.get(), type, Narrow(name));
  }

  // Tells whether the property can be read, not whether it has a value: one that is NULL still
  // counts. Any failure of the call gives false.
  bool Has(std::u16string_view name) const override {
    ScopedVariant value;
    return SUCCEEDED(object_->Get(Wide(std::u16string(name)), 0, &value, nullptr, nullptr));
  }

 private:
  // Serves an error message already under way, so a failed read or a value that is no string gives
  // a general wording instead of a second error.
  std::string ClassName() const {
    ScopedVariant value;
    if (SUCCEEDED(object_->Get(L"__CLASS", 0, &value, nullptr, nullptr)) &&
        value.get().vt == VT_BSTR && value.get().bstrVal != nullptr)
      return Narrow(reinterpret_cast<const char16_t*>(value.get().bstrVal));
    return "an object";
  }

  ComPtr<IWbemClassObject> object_;
  std::shared_ptr<Credentials> credentials_;
};

class WindowsObjectSet final : public WmiObjectSet {
 public:
  WindowsObjectSet(ComPtr<IEnumWbemClassObject> rows, std::shared_ptr<Credentials> credentials,
                   std::string query)
      : rows_(std::move(rows)), credentials_(std::move(credentials)), query_(std::move(query)) {}

  // A provider that does not answer ends here, with an error, rather than holding the program.
  std::unique_ptr<WmiObject> NextWithin(std::chrono::milliseconds timeout) override {
    ComPtr<IWbemClassObject> object;
    ULONG returned = 0;
    // Next takes a LONG in which -1 means to wait forever, so a negative timeout becomes 0, which
    // returns at once. The limit applies to this one row, not to the whole query.
    const auto ms = std::clamp<int64_t>(timeout.count(), 0, INT32_MAX);
    const HRESULT hr = rows_->Next(static_cast<LONG>(ms), 1, object.Put(), &returned);
    // A failure is not the end of the rows: it is reported, not taken for "no more objects".
    ThrowIfFailed(hr, "Reading the results of the WMI query \"" + query_ + "\"");
    // WBEM_S_TIMEDOUT is a success code, so ThrowIfFailed lets it through. The seconds are rounded
    // up: 1500 ms gives (1500 + 999) / 1000 = 2.
    if (hr == WBEM_S_TIMEDOUT)
      throw base::Error("The WMI query \"" + query_ + "\" gave no result within " +
                        std::to_string((ms + 999) / 1000) + " s (WBEM_S_TIMEDOUT)");
    // The end of the rows arrives as another success code with no object, and the caller sees it
    // as null.
    if (hr != WBEM_S_NO_ERROR || returned != 1 || !object) return nullptr;
    return std::make_unique<WindowsObject>(std::move(object), credentials_);
  }

 private:
  ComPtr<IEnumWbemClassObject> rows_;
  std::shared_ptr<Credentials> credentials_;
  std::string query_;
};

class WindowsServices final : public WmiServices {
 public:
  WindowsServices(ComPtr<IWbemServices> services, std::shared_ptr<Credentials> credentials,
                  std::string nameSpace)
      : services_(std::move(services)),
        credentials_(std::move(credentials)),
        nameSpace_(std::move(nameSpace)) {}

  std::unique_ptr<WmiObjectSet> ExecQuery(std::u16string_view query, std::u16string_view language,
                                          int32_t flags) override {
    const std::string what = "The WMI query \"" + Narrow(query) + "\" in " + nameSpace_;
    ComPtr<IEnumWbemClassObject> rows;
    // The added flag makes the call return before the rows are ready, so the waiting, and possibly
    // an error of the query itself, comes in NextWithin.
    ThrowIfFailed(services_->ExecQuery(Bstr(language).get(), Bstr(query).get(),
                                       flags | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, rows.Put()),
                  what);
    // The enumerator is a proxy of its own and does not take over the security set on the services
    // proxy.
    SetProxyBlanket(rows.get(), *credentials_, "the results of " + what);
    return std::make_unique<WindowsObjectSet>(std::move(rows), credentials_, Narrow(query));
  }

 private:
  ComPtr<IWbemServices> services_;
  std::shared_ptr<Credentials> credentials_;
  std::string nameSpace_;
};

class WindowsLocator final : public WmiLocator {
 public:
  WindowsLocator() {
    // COM must already be initialized on the calling thread, or this fails and the constructor
    // throws.
    ThrowIfFailed(::CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWbemLocator, locator_.PutVoid()),
                  "Creating the WMI locator");
  }

  // For server "pc7" and namespace "root\cimv2" the resource is \\pc7\root\cimv2; with an empty
  // server it is the namespace alone.
  std::unique_ptr<WmiServices> ConnectServer(std::u16string_view server,
                                             std::u16string_view nameSpace,
                                             std::u16string_view user,
                                             std::u16string_view password) override {
    auto credentials = std::make_shared<Credentials>();
    credentials->local = IsLocal(server);
    // DOMAIN\user travels as two parts in the proxies' identity.
    const size_t slash = user.find(u'\\');
    // Splits at the first backslash: "LAB\anna" gives domain "LAB" and user "anna". Without one,
    // the whole text is the user and the domain stays empty.
    credentials->user = std::u16string(slash == user.npos ? user : user.substr(slash + 1));
    credentials->domain = std::u16string(slash == user.npos ? u"" : user.substr(0, slash));
    credentials->password = std::u16string(password);

    // Like the scripting locator: \\server\namespace, user and password left out when empty.
    const std::u16string resource =
        server.empty() ? std::u16string(nameSpace)
                       : u"\\\\" + std::u16string(server) + u"\\" + std::u16string(nameSpace);
    const std::string what = "Connecting to the WMI namespace " + Narrow(nameSpace) + " on " +
                             (server.empty() ? std::string("this computer") : Narrow(server));
    ComPtr<IWbemServices> services;
    // WMI gets the user name unsplit, domain included; the two parts serve only the proxy's
    // identity below.
    ThrowIfFailed(locator_->ConnectServer(Bstr(resource).get(), Bstr::OrNull(user).get(),
                                          Bstr::OrNull(password).get(), nullptr, 0, nullptr,
                                          nullptr, services.Put()),
                  what);
    // Has to precede the move of credentials in the next statement. That move hands over only the
    // pointer, so the identity given to COM keeps its address.
    SetProxyBlanket(services.get(), *credentials, Narrow(nameSpace));
    return std::make_unique<WindowsServices>(std::move(services), std::move(credentials),
                                             Narrow(nameSpace));
  }

 private:
  ComPtr<IWbemLocator> locator_;
};

}  // namespace

}  // namespace brask::platform::os_windows

namespace brask::platform {

// Makes a new locator on each call and throws when WMI's locator cannot be created, so the result
// is not null.
std::unique_ptr<WmiLocator> CreateSystemWmiLocator() {
  return std::make_unique<os_windows::WindowsLocator>();
}

}  // namespace brask::platform
