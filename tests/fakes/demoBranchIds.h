#pragma once

// The demo's second branch, "UB02" "Келваро Зайсан", as its table QR codes carry it.
inline constexpr char demoZaisanBranchId[] = "3f6c2a9e8b414d7a9e05c1b2d3e4f5a6";
