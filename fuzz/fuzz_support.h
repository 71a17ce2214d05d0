// SPDX-License-Identifier: MIT
// What the fuzz targets share: a check that stops the run (libFuzzer keeps the
// input as a finding), a scratch folder for those that go through files, and
// a file's whole contents in and out.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace skyshot::fuzz {

/// Stops the run when ok is false.
inline void check(bool ok) {
  if (!ok) std::abort();
}

/// A fresh folder for this run, named after `name`: in memory where there is
/// a tmpfs (a save flushes twice, and a disk is slow at it).
inline std::string scratchFolder(const char* name) {
  std::string dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  dir = dir + "/skyshot-fuzz-" + name + "-XXXXXX";
  check(::mkdtemp(dir.data()) != nullptr);
  return dir;
}

/// Writes bytes as the whole file at path.
inline void spill(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The whole file at path ("" when there is none).
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace skyshot::fuzz
