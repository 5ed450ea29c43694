#include "state/Constants.h"

#include "state/BuildSettings.h"

namespace tessarine {

// Every initialiser is a constant expression, so these are ready before any dynamic initialisation.
const std::string_view Constants::key = buildsettings::kSaveKey;
const std::array<std::string_view, 5> Constants::WinMessages = {"Good Job", "Well Done", "Congrats", "Amazing!", "Piping Hot!"};
const std::string_view Constants::ShareURL = buildsettings::kShareUrl;
const std::string_view Constants::StoreWebPage = buildsettings::kStoreWebPage;
const std::string_view Constants::ShareApplication = "Google Play";
const std::string_view Constants::GameWebsite = buildsettings::kWebsiteUrl;

}  // namespace tessarine
