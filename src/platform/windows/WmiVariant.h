#pragma once
// A WMI property value as IWbemClassObject::Get hands it over (a VARIANT and the property's
// CIM type) turned into the stand-in's WmiValue.
#include <wbemcli.h>
#include <windows.h>

#include <string_view>

#include "platform/Wmi.h"

namespace brask::platform::os_windows {

// WMI carries unsigned CIM types in signed variants (a uint32 in VT_I4) and 64-bit integers as
// decimal text; the CIM type puts both right. Types the program never reads (reals, arrays of
// text, objects) are an error that names `property`.
WmiValue WmiValueFromVariant(const VARIANT& value, CIMTYPE cimType, std::string_view property);

}  // namespace brask::platform::os_windows
