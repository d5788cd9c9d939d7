/*
 * Handles whole files with POSIX calls and std::filesystem, turning failures into false or empty
 * results, most of them logged. New content from a whole-file write, a copy or a link first passes
 * WriteFault, then takes shape under the name from TempPathFor and is renamed over the target, so
 * the target's name moves from old content to new in one step. Rotate builds on Move, which falls
 * back on Copy between file systems. SetDataFolder has to run before PathFor and
 * RemoveStaleTempFiles, since both work from the folder it stores.
 */
#include "engine/core/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The system may take fewer bytes than offered, so the loop advances by what was taken: 10 bytes
// accepted as 4 and then 6 need two passes. After false, errno holds the reason for the caller to
// report. Empty text succeeds without a call.
bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;  // no progress: stop rather than spin
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes the descriptor when the scope ends, whatever path it takes.
struct FileDescriptor {
  explicit FileDescriptor(int f) : fd(f) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

// Staying in the target's folder keeps the later rename within one file system. The suffix is
// appended, not substituted: save.json becomes save.json.tmp, the double ending
// RemoveStaleTempFiles looks for.
fs::path TempPathFor(const fs::path& path) { return path.string() + ".tmp"; }

}  // namespace

bool Storage::SetDataFolder(const fs::path& folder) {
  if (folder.empty()) {
    Log::Error("Cannot use data folder: the path is empty");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories returns false for a folder that already exists, so the error code and the
  // type of the path decide instead. folder_ keeps its former value unless both checks pass.
  if (ec || !fs::is_directory(folder)) {
    Log::Error("Cannot use data folder {0}: {1}", folder.string(), ec ? ec.message() : "not a folder");
    return false;
  }
  folder_ = folder;
  return true;
}

bool Storage::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> Storage::ReadAllText(const fs::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) {
    // A missing file is an ordinary answer (first start); anything else is worth a line.
    if (errno != ENOENT && errno != ENOTDIR) Log::Error("Cannot read {0}: {1}", path.string(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so the type has to be checked on the descriptor before
  // reading.
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Error("Cannot read {0}: not a regular file", path.string());
    return std::nullopt;
  }
  std::string text;
  // The size is only a reservation; the loop reads until end of file, so a file that changes
  // length meanwhile is still read to its end.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot read {0}: {1}", path.string(), std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool Storage::WriteAllTextAtomic(const fs::path& path, std::string_view text, std::string* why) {
  // Takes the error as a value because logging and unlinking in between may change errno.
  const auto failed = [why](int error) {
    if (why) *why = std::strerror(error);
    return false;
  };
  const fs::path tmp = TempPathFor(path);
  if (const int fault = WriteFault(path, text.size())) {
    Log::Error("Cannot write {0}: {1}", tmp.string(), std::strerror(fault));
    return failed(fault);
  }
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    Log::Error("Cannot write {0}: {1}", tmp.string(), std::strerror(error));
    return failed(error);
  }
  // The data must be on disk before the rename, or a power cut could leave the new name pointing
  // at missing content. A failed write skips the fsync and so keeps its own errno.
  const bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
  // Saved before close, which may overwrite it.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeErrno;
    Log::Error("Cannot write {0}: {1}", tmp.string(), std::strerror(error));
    ::unlink(tmp.c_str());
    return failed(error);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    Log::Error("Cannot replace {0}: {1}", path.string(), std::strerror(error));
    ::unlink(tmp.c_str());
    return failed(error);
  }
  // Make the rename itself durable.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  FileDescriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is already in place here, so a folder that cannot be opened or synced does not
  // turn the result into a failure.
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
}

bool Storage::AppendText(const fs::path& path, std::string_view text) {
  // One write on an O_APPEND descriptor: a line never lands in the middle of another.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (file.fd < 0 || !WriteFully(file.fd, text)) {
    Log::Error("Cannot append to {0}: {1}", path.string(), std::strerror(errno));
    return false;
  }
  return true;
}

bool Storage::Move(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) {
    Log::Error("Cannot move {0} to {1}: {2}", from.string(), to.string(), std::strerror(errno));
    return false;
  }
  // Another file system: copy (atomically at the target) and only then drop the source.
  if (!Copy(from, to)) return false;
  std::error_code ec;
  fs::remove(from, ec);
  if (ec) {
    Log::Error("Moved {0} to {1} by copying, but cannot remove the original: {2}", from.string(), to.string(),
               ec.message());
    return false;
  }
  return true;
}

bool Storage::Copy(const fs::path& from, const fs::path& to) {
  // Through a temporary file and a rename, so a failed copy never leaves a half backup under the real name.
  const fs::path tmp = TempPathFor(to);
  std::error_code ec;
  std::uintmax_t bytes = fs::file_size(from, ec);
  // An unreadable size counts as 0 for the fault check; copy_file below then meets the real
  // problem and reports it.
  if (ec) bytes = 0;
  ec.clear();
  if (const int fault = WriteFault(to, bytes)) {
    Log::Error("Cannot copy {0} to {1}: {2}", from.string(), to.string(), std::strerror(fault));
    return false;
  }
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, to, ec);
  if (ec) {
    Log::Error("Cannot copy {0} to {1}: {2}", from.string(), to.string(), ec.message());
    // Reuses ec, so the copy's error has to be logged first.
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::size_t Storage::RemoveStaleTempFiles() {
  std::size_t removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const fs::path& path = entry.path();
    // Only names our own writes use: every file written whole is JSON, its temporary file beside it.
    if (path.extension() != ".tmp" || path.stem().extension() != ".json" || !entry.is_regular_file(ec)) continue;
    if (fs::remove(path, ec)) {
      Log::Warning("Removed {0}, left half-written by an earlier run", path.filename().string());
      // remove returns false without an error when the file is already gone; that is neither
      // counted nor logged.
      ++removed;
    } else if (ec) {
      Log::Error("Cannot remove the stale {0}: {1}", path.string(), ec.message());
    }
  }
  return removed;
}

fs::path Storage::NumberedPath(const fs::path& path, std::size_t n) {
  fs::path numbered = path;
  numbered.replace_filename(path.stem().string() + "." + std::to_string(n) + path.extension().string());
  return numbered;
}

bool Storage::Rotate(const fs::path& path, std::size_t keep) {
  std::error_code ec;
  if (keep == 0) {
    fs::remove(path, ec);
    return !ec;
  }
  fs::remove(NumberedPath(path, keep), ec);
  // Goes from the highest number down so each target is vacated before it is filled: with keep 3,
  // number 3 is dropped, 2 becomes 3, then 1 becomes 2. Gaps are skipped, and with keep 1 the loop
  // does not run.
  for (std::size_t n = keep - 1; n >= 1; --n) {
    const fs::path from = NumberedPath(path, n);
    if (fs::exists(from, ec) && !Move(from, NumberedPath(path, n + 1))) return false;
  }
  return Move(path, NumberedPath(path, 1));
}

bool Storage::Link(const fs::path& from, const fs::path& to) {
  if (WriteFault(to, 0)) return false;
  // Linked under a temporary name and renamed over `to`, so `to` is never missing on the way.
  const fs::path tmp = TempPathFor(to);
  ::unlink(tmp.c_str());
  // link refuses a name that exists, which is why a leftover temporary is unlinked first.
  if (::link(from.c_str(), tmp.c_str()) != 0) return false;
  if (::rename(tmp.c_str(), to.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::optional<std::uintmax_t> Storage::FreeSpace(const fs::path& folder) {
  if (faults_.freeBytes) return faults_.freeBytes();
  std::error_code ec;
  const fs::space_info info = fs::space(folder, ec);
  // The standard library reports an undeterminable size as -1 converted to unsigned, which would
  // otherwise read as a huge amount of space.
  if (ec || info.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return info.available;
}

}  // namespace engine
