// Times the installer's work with its payloads against the plainest way to do the same work, in
// the same run: writing the five blocks (rt::WriteFileBytes against CreateFileA and WriteFile of
// the same bytes), and extracting the icon archive (zip::ExtractArchive against raw inflate of the
// same entries, into memory and into files). Prints the medians of several rounds and the ratios.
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

bool PlainWrite(const std::string& path, const void* data, DWORD size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  return CloseHandle(file) && ok;
}

void Report(const char* what, double measured, const char* floorName, double floor) {
  std::printf("  %-34s %9.2f ms   %-30s %9.2f ms   ratio %6.2f\n", what, measured, floorName, floor,
              measured / floor);
}

void BenchWrites(const Folder& temp) {
  std::uint64_t bytes = 0;
  for (const NamedBlock& b : kBlocks) bytes += b.block.size;
  CreateDirectoryA((temp / "write").c_str(), nullptr);
  CreateDirectoryA((temp / "plain").c_str(), nullptr);
  Timing t = Compare(
      [&] {
        bool ok = true;
        for (const NamedBlock& b : kBlocks)
          ok = rt::WriteFileBytes(temp / "write\\" + b.file, b.block.data, b.block.size) && ok;
        return ok;
      },
      [&] {
        bool ok = true;
        for (const NamedBlock& b : kBlocks)
          ok = PlainWrite(temp / "plain\\" + b.file, b.block.data, b.block.size) && ok;
        return ok;
      });
  std::printf("Writing the five blocks (%llu bytes):\n", static_cast<unsigned long long>(bytes));
  Report("rt::WriteFileBytes", t.measured, "CreateFileA + WriteFile", t.floor);
  std::printf("figure: write ratio = %.2f\n", t.measured / t.floor);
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
  Timing files = Compare(extract, [&] {
    bool ok = rt::CreateFolder(temp / "inflate\\icon");
    for (const ziplayout::Entry& e : directory.entries) {
      if (e.name.back() == '/') continue;
      std::string path = temp / "inflate\\icon\\" + e.name.substr(e.name.rfind('/') + 1);
      ok = inflateEntry(e) && PlainWrite(path, out.data(), e.size) && ok;
    }
    return ok;
  });
  std::printf("Extracting the icon archive (%u entries, %llu bytes unpacked):\n",
              static_cast<unsigned>(directory.entries.size()),
              static_cast<unsigned long long>(bytes));
  Report("zip::ExtractArchive", memory.measured, "raw inflate into memory", memory.floor);
  Report("zip::ExtractArchive", files.measured, "raw inflate + plain file writes", files.floor);
  std::printf("figure: extraction ratio = %.2f\n", files.measured / files.floor);
}

}  // namespace

int main() {
  Folder temp{support::MakeTempFolder("bench")};
  std::printf("Payload benchmark, median of %d rounds each\n", kRounds);
  BenchWrites(temp);
  BenchExtraction(temp);
  support::RemoveTree(temp.path);
  return 0;
}
