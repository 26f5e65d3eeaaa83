// SPDX-License-Identifier: MIT
// The program's version texts. The version itself is the project's (tessaroversion.h,
// generated from project(VERSION)).
#pragma once

#include "tessaroversion.h"

// Written into every new survey as the parameter "TessaroVersion": a fixed text of the
// file format, whatever the build.
inline constexpr char kTessaroBuildText[] = "1426 [DEBUG]";
// The product's name and the build number shown beside the version.
inline constexpr char kTessaroProductName[] = "Velorin Tessaro";
inline constexpr char kTessaroBuildNumber[] = "1426";
// " [DEBUG]" after the version of a build with diagnostics (assertions on), else nothing.
#ifdef NDEBUG
inline constexpr char kTessaroDebugMark[] = "";
#else
inline constexpr char kTessaroDebugMark[] = " [DEBUG]";
#endif
