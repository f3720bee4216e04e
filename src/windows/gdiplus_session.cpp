#include "gdiplus_session.h"

namespace yx::win {

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input(nullptr, /*suppressBackgroundThread=*/TRUE);
  status_ = Gdiplus::GdiplusStartup(&token_, &input, &output_);
  if (status_ != Gdiplus::Ok) return;
  // With the background thread suppressed GDI+ expects its hook to be called from the
  // thread that owns the message loop, before any drawing.
  if (output_.NotificationHook) {
    const Gdiplus::Status hooked = output_.NotificationHook(&hookToken_);
    if (hooked != Gdiplus::Ok) {
      Gdiplus::GdiplusShutdown(token_);
      status_ = hooked;
    }
  }
}

GdiplusSession::~GdiplusSession() {
  if (status_ != Gdiplus::Ok) return;
  if (output_.NotificationUnhook) output_.NotificationUnhook(hookToken_);
  Gdiplus::GdiplusShutdown(token_);
}

}  // namespace yx::win
