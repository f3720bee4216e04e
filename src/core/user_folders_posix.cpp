// The XDG configuration folder: $XDG_CONFIG_HOME when it is set and absolute (the
// base-directory rules say a relative one is to be ignored), else ~/.config.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "text_codec.h"
#include "user_folders.h"

namespace yx {

namespace {

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // A session started without HOME (a service, `env -i`) still has a password entry.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::u16string userConfigFolder() {
  std::string folder;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    folder = configHome;
  } else {
    const std::string home = homeFolder();
    if (home.empty()) return {};
    folder = home + "/.config";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder += '/';
  folder += "yingxing";
  std::u16string result;
  appendUtf8(folder, result);
  return result;
}

}  // namespace yx
