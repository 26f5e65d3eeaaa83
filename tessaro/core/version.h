// The program's version texts.
#pragma once

// Written into every new survey as the parameter "TessaroVersion".
inline constexpr char kTessaroBuildText[] = "1426 [DEBUG]";
// The product's name and its file and product version.
inline constexpr char kTessaroProductName[] = "Velorin Tessaro";
inline constexpr char kTessaroProductVersion[] = "1.0.0.0";
