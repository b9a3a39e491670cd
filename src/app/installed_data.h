#pragma once
// The data folder of an installed player: the generated assets installed with it under the
// same prefix (PREFIX/share/games/safari-road-trip beside PREFIX/games/safari-road-trip), so
// that an installed player needs no --resources. A player run from the build tree has none.

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The folder `relative` (from the executable's folder) when it holds assets/iPhone.
std::optional<std::string> installedDataFolder(std::string_view executableFolder,
                                               std::string_view relative);

// The same for this process, with the path the build was configured to install the data at.
std::optional<std::string> installedDataFolder();

}  // namespace app
