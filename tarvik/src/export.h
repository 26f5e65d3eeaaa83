// SPDX-License-Identifier: MIT
// Marks the functions of the public C interface; everything else in the library stays
// hidden (the library is built with -fvisibility=hidden).
#pragma once

#define TARVIK_EXPORT __attribute__((visibility("default")))
