// Reads the resources of a Windows program the way Windows itself does (the program
// loaded as a data file, its version record through the version API) and checks the
// icon and the version record that the release carries. The values are written out
// here, not taken from the build, so that a wrong version or icon is caught.
// Usage: resource_probe.exe PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "probe_checks.h"

namespace {

using probe::check;
using probe::text;

#pragma pack(push, 2)
// An entry of an icon group resource (RT_GROUP_ICON), as the resource compiler writes it.
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  DWORD bytes;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

void checkIcon(HMODULE program) {
  HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
  check(group != nullptr, "the program carries icon group 1");
  if (group == nullptr) return;
  const auto* header = static_cast<const GroupIconHeader*>(LockResource(LoadResource(program, group)));
  check(header->type == 1 && header->count == 3, "the icon holds three pictures");
  if (header->count != 3) return;
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
  // Size, bits a pixel and colours of each picture, in the order the icon holds them.
  const int expected[3][3] = {{32, 1, 2}, {32, 4, 16}, {16, 4, 16}};
  for (int i = 0; i < 3; ++i) {
    const GroupIconEntry& entry = entries[i];
    check(entry.width == expected[i][0] && entry.height == expected[i][0] &&
              entry.bitsPerPixel == expected[i][1] && entry.colours == expected[i][2],
          text("icon picture %d is %dx%d, %d bits, %d colours", i, entry.width, entry.height,
               entry.bitsPerPixel, entry.colours));
    HRSRC picture = FindResourceW(program, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
    check(picture != nullptr && SizeofResource(program, picture) == entry.bytes,
          text("icon picture %d is there, of the size its entry gives", i));
  }
}

std::wstring stringValue(const std::vector<BYTE>& record, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (VerQueryValueW(record.data(), path.c_str(), &value, &length) == FALSE || length == 0) {
    return L"";
  }
  return static_cast<const wchar_t*>(value);
}

void checkVersion(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  check(size > 0, "the program carries a version record");
  if (size == 0) return;
  std::vector<BYTE> record(size);
  GetFileVersionInfoW(path.c_str(), 0, size, record.data());
  void* value = nullptr;
  UINT length = 0;
  VerQueryValueW(record.data(), L"\\", &value, &length);
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  check(fixed != nullptr && fixed->dwSignature == 0xFEEF04BD, "the record has its fixed part");
  if (fixed == nullptr) return;
  check(fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0,
        "the file version is 1.0.0.0");
  check(fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0,
        "the product version is 1.0.0.0");
  check(fixed->dwFileType == VFT_APP, "the record is a program's");
  check(stringValue(record, L"FileVersion") == L"1.00", "FileVersion reads 1.00");
  check(stringValue(record, L"ProductVersion") == L"1.00", "ProductVersion reads 1.00");
  check(stringValue(record, L"OriginalFilename") == L"dulvokidney.exe",
        "OriginalFilename is dulvokidney.exe");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resource_probe PROGRAM.exe\n");
    return 2;
  }
  const std::wstring path = argv[1];
  HMODULE program =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  check(program != nullptr, "the program loads as a data file");
  if (program == nullptr) return 1;
  checkIcon(program);
  FreeLibrary(program);
  checkVersion(path);
  return probe::verdict();
}
