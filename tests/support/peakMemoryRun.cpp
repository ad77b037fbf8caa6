// peak_memory_run PEAKFILE PROGRAM [ARGUMENT...]: runs the program (its standard streams are this
// one's), writes the program's peak resident memory in KiB to PEAKFILE and exits with its exit
// status. Tests start the program through this small process because a child started straight
// from a large test process inherits that process's resident memory into its own peak.

#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory_run PEAKFILE PROGRAM [ARGUMENT...]\n");
        return 125;
    }
    pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(126);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return 125;
    }
    std::FILE* peak = std::fopen(argv[1], "w");
    if (peak == nullptr) {
        return 125;
    }
    std::fprintf(peak, "%ld\n", usage.ru_maxrss);
    std::fclose(peak);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
