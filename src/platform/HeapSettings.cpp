#include "platform/HeapSettings.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>
#endif

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    // Fixing the mapping threshold also stops the allocator from raising it,
    // and the trim threshold with it, on its own.
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
// Set for the process started again: "=" and the tunables it was started
// with, or empty when there were none.
constexpr char kBefore[] = "CORVANTIS_TUNABLES_BEFORE";

void RestoreTunables(const char* before)
{
    if (before[0] == '=')
        setenv(kTunables, before + 1, 1);
    else
        unsetenv(kTunables);
}

} // namespace
#endif

void BackHeapWithHugePages()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    if (const char* before = getenv(kBefore)) {
        RestoreTunables(std::string(before).c_str());
        unsetenv(kBefore);
        return;
    }
    const char* tunables = getenv(kTunables);
    if (tunables && strstr(tunables, "glibc.malloc.hugetlb"))
        return; // the user's own choice
    // The arguments as the process got them (main's may be changed by now).
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');)
        args.push_back(arg);
    if (args.empty())
        return;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string before = tunables ? std::string("=") + tunables : std::string();
    const std::string now = (tunables && *tunables ? std::string(tunables) + ":" : std::string())
                            + "glibc.malloc.hugetlb=1";
    setenv(kBefore, before.c_str(), 1);
    setenv(kTunables, now.c_str(), 1);
    execv("/proc/self/exe", argv.data());
    // Not started again: go on as it is.
    RestoreTunables(before.c_str());
    unsetenv(kBefore);
#endif
}
