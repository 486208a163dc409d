#pragma once

// The program's one version constant, set by the build.
namespace quorva {
inline constexpr const char* kVersion = QUORVA_VERSION;
}
