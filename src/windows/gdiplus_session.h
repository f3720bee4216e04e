#pragma once
// GDI+ for the life of the program: started before the strip's window exists and shut
// down after it is gone, so every draw in between can rely on it.
#include "win32.h"

namespace yx::win {

class GdiplusSession {
 public:
  // GDI+ version 1 without its background thread: the strip's one UI thread services
  // GDI+ through the notification hook instead.
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  Gdiplus::Status status() const { return status_; }  // Ok when GDI+ runs

 private:
  Gdiplus::Status status_ = Gdiplus::GenericError;
  ULONG_PTR token_ = 0;
  ULONG_PTR hookToken_ = 0;
  Gdiplus::GdiplusStartupOutput output_{};
};

}  // namespace yx::win
