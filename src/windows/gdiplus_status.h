#pragma once
// A GDI+ status as the error the strip shows for it: the status's own name.
#include <string>

#include "win32.h"

namespace yx::win {

// "GenericError" for Gdiplus::GenericError and so on; "Ok" for Ok; a status this
// program does not know is named by its number ("Status 42").
std::u16string gdiplusStatusName(Gdiplus::Status status);

}  // namespace yx::win
