// Files on POSIX systems. Paths travel as UTF-16 and reach the system as UTF-8, the
// encoding every current Linux desktop uses for file names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_system.h"
#include "text_codec.h"

namespace yx {

namespace {

std::string systemPath(std::u16string_view path) { return toUtf8(path); }

std::u16string reasonFor(int error) {
  std::u16string reason;
  appendUtf8(std::strerror(error), reason);
  return reason;
}

// A name no other writer picks: the process id and a counter, tried until free.
std::string uniqueSibling(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(getpid()) + "-" +
         std::to_string(counter++ + attempt);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes a finished rename survive a power cut: the folder's entry is on disk too.
void syncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string folder = ".";
  if (slash == 0) folder = "/";
  if (slash != std::string::npos && slash > 0) folder = path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool isRegularFile(std::u16string_view path) {
  if (path.empty()) return false;
  struct stat info {};
  return ::stat(systemPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileBytes readWholeFile(std::u16string_view path) {
  FileBytes result;
  // POSIX has no share modes; other writers are not kept out, and a file that grows
  // while it is read is simply read to its new end.
  const int fd = ::open(systemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = reasonFor(errno);
    return result;
  }
  struct stat info {};
  std::size_t expected = 0;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    expected = static_cast<std::size_t>(info.st_size);
  }
  std::string& bytes = result.bytes;
  bytes.resize(expected + 1);  // one spare byte shows the end without another read
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = reasonFor(errno);
      bytes.clear();
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  ::close(fd);
  result.ok = true;
  return result;
}

std::u16string readFileInPieces(std::u16string_view path, std::size_t pieceSize,
                                const std::function<bool(std::string_view)>& take,
                                std::uint64_t* size) {
  const int fd = ::open(systemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return reasonFor(errno);
  if (size != nullptr) {
    struct stat info {};
    *size = ::fstat(fd, &info) == 0 && info.st_size > 0
                ? static_cast<std::uint64_t>(info.st_size)
                : 0;
  }
  // One buffer for every piece: it stays in the processor's caches, and no page of a
  // large file's bytes is ever made for it.
  std::string buffer(pieceSize > 0 ? pieceSize : 1, '\0');
  std::u16string error;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = reasonFor(errno);
      break;
    }
    if (n == 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
      break;
  }
  ::close(fd);
  return error;
}

std::u16string writeFileAtomically(std::u16string_view path, std::string_view bytes) {
  std::string target = systemPath(path);
  // Replace the file a symbolic link points at, not the link itself.
  if (char* resolved = ::realpath(target.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }

  // The new file keeps the old one's permissions; a first file gets the usual 0666
  // less the umask, which open applies.
  mode_t mode = 0666;
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed) mode = old.st_mode & 07777;

  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = uniqueSibling(target, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return reasonFor(errno);

  int error = 0;
  if (!writeAll(fd, bytes)) error = errno;
  if (error == 0 && existed) ::fchmod(fd, mode);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return reasonFor(error);
  }
  syncFolderOf(target);
  return {};
}

bool canWriteInFolder(std::u16string_view folder) {
  const std::string probe =
      uniqueSibling(folder.empty() ? std::string("./.yingxing-probe")
                                   : systemPath(joinPath(folder, u".yingxing-probe")),
                    0);
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::u16string parentFolder(std::u16string_view path) {
  const auto slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos) return {};
  if (slash == 0) return u"/";
  return std::u16string(path.substr(0, slash));
}

std::u16string joinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string joined(folder);
  if (!joined.empty() && joined.back() != u'/') joined += u'/';
  joined += name;
  return joined;
}

bool makeFolders(std::u16string_view folder) {
  const std::string path = systemPath(folder);
  if (path.empty()) return false;
  // Each prefix that ends before a '/' is a parent; create them from the top down.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0777);
  }
  ::mkdir(path.c_str(), 0777);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace yx
