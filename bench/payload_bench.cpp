// Times the installer's work with its payloads against the plainest way to do the same work with
// the same guarantee, in the same run: writing the five blocks (rt::WriteImageBytes against
// CreateFileA, WriteFile and FlushFileBuffers of the same bytes under a temporary name, moved over
// the target with MoveFileExA), and extracting the icon archive (zip::ExtractArchive against raw
// inflate of the same entries into memory, and into files written that way). The same work without
// the flush and the move is timed beside, for the price of the guarantee. Prints the medians of
// several rounds and the ratios.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/payload/payload.h"
#include "base/files.h"
#include "tests/support/process.h"
#include "tests/support/zip_layout.h"
#include "zip/zip_archive.h"

namespace {

const int kRounds = 9;

struct NamedBlock {
  const char* file;
  const payload::Block& block;
};

const NamedBlock kBlocks[] = {
    {"coofig.ini", payload::CoofigIniDefault},
    {"Quick.ini", payload::QuickIniDefault},
    {"DarskMenu.exe", payload::MenuProgramPayload},
    {"icon.zip", payload::IconArchivePayload},
    {"Uninstall.exe", payload::UninstallerPayload},
};

// The benchmark's scratch folder.
struct Folder {
  std::string path;
  std::string operator/(const std::string& name) const { return path + "\\" + name; }
};

double NowMs() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Timing {
  double measured = 0, floor = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs the work and its floor alternately, each first in every other round, so that both meet the
// same conditions; keeps the median time of each.
template <class Work, class Floor>
Timing Compare(Work work, Floor floor) {
  std::vector<double> measuredTimes, floorTimes;
  for (int round = 0; round < kRounds; ++round) {
    bool ok = true;
    double measured = 0, floorTime = 0;
    auto time = [&ok](auto& run, double& ms) {
      double start = NowMs();
      ok = run() && ok;
      ms = NowMs() - start;
    };
    if (round % 2 == 0) {
      time(work, measured);
      time(floor, floorTime);
    } else {
      time(floor, floorTime);
      time(work, measured);
    }
    if (!ok) {
      std::fprintf(stderr, "payload_bench: a round failed\n");
      std::exit(1);
    }
    measuredTimes.push_back(measured);
    floorTimes.push_back(floorTime);
  }
  return {Median(measuredTimes), Median(floorTimes)};
}

// The file straight at its place, unflushed: no guarantee.
bool PlainWrite(const std::string& path, const void* data, DWORD size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  return CloseHandle(file) && ok;
}

// The same guarantee as a replacement file, with nothing else: written under a temporary name
// beside the target, flushed, closed and moved over the target.
bool GuardedWrite(const std::string& path, const void* data, DWORD size) {
  const std::string temporary = path + ".new";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  return ok && MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void Report(const char* what, double measured, const char* floorName, double floor) {
  std::printf("  %-22s %9.2f ms   %-38s %9.2f ms   ratio %6.2f\n", what, measured, floorName, floor,
              measured / floor);
}

void BenchWrites(const Folder& temp) {
  std::uint64_t bytes = 0;
  for (const NamedBlock& b : kBlocks) bytes += b.block.size;
  CreateDirectoryA((temp / "write").c_str(), nullptr);
  CreateDirectoryA((temp / "plain").c_str(), nullptr);
  CreateDirectoryA((temp / "guarded").c_str(), nullptr);
  auto ours = [&] {
    bool ok = true;
    for (const NamedBlock& b : kBlocks)
      ok = rt::WriteImageBytes(temp / "write\\" + b.file, b.block.data, b.block.size) && ok;
    return ok;
  };
  auto writeAll = [&](const char* folder, bool (*write)(const std::string&, const void*, DWORD)) {
    return [&temp, folder, write] {
      bool ok = true;
      for (const NamedBlock& b : kBlocks)
        ok = write(temp / folder + "\\" + b.file, b.block.data, b.block.size) && ok;
      return ok;
    };
  };
  Timing guarded = Compare(ours, writeAll("guarded", GuardedWrite));
  Timing plain = Compare(ours, writeAll("plain", PlainWrite));
  std::printf("Writing the five blocks (%llu bytes):\n", static_cast<unsigned long long>(bytes));
  Report("rt::WriteImageBytes", guarded.measured, "temporary + flush + move", guarded.floor);
  Report("rt::WriteImageBytes", plain.measured, "CreateFileA + WriteFile, unflushed", plain.floor);
  std::printf("  the guarantee's price: the guarded floor is %.2f times the unflushed one\n",
              guarded.floor / plain.floor);
  std::printf("figure: write ratio = %.2f\n", guarded.measured / guarded.floor);
}

void BenchExtraction(const Folder& temp) {
  const payload::Block& zip = payload::IconArchivePayload;
  ziplayout::Directory directory;
  if (!ziplayout::ReadDirectory(zip.data, zip.size, directory)) {
    std::fprintf(stderr, "payload_bench: the icon archive is not laid out as expected\n");
    std::exit(1);
  }
  std::string archive = temp / "icon.zip";
  rt::WriteFileBytes(archive, zip.data, zip.size);
  std::vector<unsigned char> out;
  std::uint64_t bytes = 0;
  for (const ziplayout::Entry& e : directory.entries) {
    out.resize(std::max<std::size_t>(out.size(), e.size));
    bytes += e.size;
  }
  auto inflateEntry = [&](const ziplayout::Entry& e) {
    return e.size == 0 ||
           ziplayout::InflateInto(ziplayout::PackedData(zip.data, e), e.packedSize, out.data(),
                                  e.size);
  };
  auto extract = [&] { return zip::ExtractArchive(archive, temp / "extract\\") == 1; };
  Timing memory = Compare(extract, [&] {
    bool ok = true;
    for (const ziplayout::Entry& e : directory.entries) ok = inflateEntry(e) && ok;
    return ok;
  });
  auto inflateInto = [&](const char* folder, bool (*write)(const std::string&, const void*, DWORD)) {
    return [&, folder, write] {
      bool ok = rt::CreateFolder(temp / folder + "\\icon");
      for (const ziplayout::Entry& e : directory.entries) {
        if (e.name.back() == '/') continue;
        std::string path = temp / folder + "\\icon\\" + e.name.substr(e.name.rfind('/') + 1);
        ok = inflateEntry(e) && write(path, out.data(), e.size) && ok;
      }
      return ok;
    };
  };
  Timing guarded = Compare(extract, inflateInto("guarded", GuardedWrite));
  Timing files = Compare(extract, inflateInto("inflate", PlainWrite));
  std::printf("Extracting the icon archive (%u entries, %llu bytes unpacked):\n",
              static_cast<unsigned>(directory.entries.size()),
              static_cast<unsigned long long>(bytes));
  Report("zip::ExtractArchive", memory.measured, "raw inflate into memory", memory.floor);
  Report("zip::ExtractArchive", guarded.measured, "raw inflate + temporary, flush, move",
         guarded.floor);
  Report("zip::ExtractArchive", files.measured, "raw inflate + writes, unflushed", files.floor);
  std::printf("  the guarantee's price: the guarded floor is %.2f times the unflushed one\n",
              guarded.floor / files.floor);
  std::printf("figure: extraction ratio = %.2f\n", guarded.measured / guarded.floor);
}

}  // namespace

int main() {
  if (support::IsStartMeasure()) return 0;
  Folder temp{support::MakeTempFolder("bench")};
  std::printf("Payload benchmark, median of %d rounds each\n", kRounds);
  BenchWrites(temp);
  BenchExtraction(temp);
  support::RemoveTree(temp.path);
  return 0;
}
