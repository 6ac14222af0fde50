#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Interns names as small stable integers for the whole run: shader property
// names and shader keywords are looked up by number in every hot path.
class NameTable {
  public:
    // The number of `name`, given out on first sight.
    int Intern(std::string_view name);
    // The number of `name`, or -1 when it was never interned.
    int Find(std::string_view name) const;
    // The name of a number given out earlier; empty for any other number.
    const std::string& Name(int id) const;

    // The process-wide tables: property ids must stay valid in static tables
    // that outlive any one engine.
    static NameTable& Properties();
    static NameTable& Keywords();

  private:
    std::map<std::string, int, std::less<>> ids_;
    std::vector<const std::string*> names_;
};

}  // namespace platform
