#pragma once

#include <sys/stat.h>

// Sets the process's umask for the scope and puts the old one back.
struct UmaskGuard {
    explicit UmaskGuard(mode_t maske) : vorher(::umask(maske)) { }
    ~UmaskGuard() { ::umask(vorher); }
    UmaskGuard(const UmaskGuard &) = delete;
    UmaskGuard &operator=(const UmaskGuard &) = delete;
    mode_t vorher;
};
