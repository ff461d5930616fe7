// The child of the task start benchmark: its first instruction reads the monotonic clock
// and writes it (nanoseconds) to the file named by the first argument; then it sleeps
// for the milliseconds of the second argument and ends.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

int main(int argc, char **argv)
{
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    if (argc < 3)
        return 2;
    if (FILE *f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(jetzt.tv_sec) * 1000000000LL + jetzt.tv_nsec);
        std::fclose(f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(argv[2])));
    return 0;
}
