// Prints a runner script that plays the whole shipped campaign from a fresh data folder
// (see testing/campaign_script.h). The same script played by two builds must print the
// same dumps.
//
//   qt_campaign_script ASSETS_DIR GENERATED_ASSETS_DIR [--prove-windows]
//
// By default each plan is taken as the checker's search played it; --prove-windows has
// it prove every tap's window too.

#include <iostream>
#include <string>
#include <string_view>

#include "testing/campaign_script.h"

int main(int argc, char** argv) {
    const bool proveWindows = argc == 4 && std::string_view(argv[3]) == "--prove-windows";
    if (argc != 3 && !proveWindows) {
        std::cerr << "usage: qt_campaign_script ASSETS_DIR GENERATED_ASSETS_DIR "
                     "[--prove-windows]\n";
        return 2;
    }
    std::string why;
    const std::string script = testing_support::CampaignScript(argv[1], argv[2], proveWindows, why);
    if (script.empty()) {
        std::cerr << "qt_campaign_script: " << why << "\n";
        return 1;
    }
    std::cout << script;
    return 0;
}
