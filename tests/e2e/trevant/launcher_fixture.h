#ifndef TREVANT_E2E_LAUNCHER_FIXTURE_H
#define TREVANT_E2E_LAUNCHER_FIXTURE_H

#include "orvane_test/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/* A private folder laid out like the launcher's data folder, plus a bin folder for demos. */
class LauncherFiles {
public:
    LauncherFiles();

    const std::filesystem::path & root() const { return root_; }
    /* Seen at /usr/share/trevant by the launcher. */
    std::filesystem::path share() const { return root_ / "share"; }
    std::filesystem::path bin() const { return root_ / "bin"; }

    /* An opaque one-colour PNG of w x h; returns its "L:" image source. */
    std::string add_png(const std::string & name, int w, int h, uint32_t rgb);
    void set_logo(int w, int h, uint32_t rgb);
    void write_catalogue(const std::string & json);
    /* A shell script demo in bin/ that writes its pid, argument count and $0 to `marker`. */
    std::filesystem::path add_marker_demo(const std::string & name, const std::filesystem::path & marker);

private:
    orvane_test::TempDir dir_;
    std::filesystem::path root_;
};

struct DemoEntry {
    std::string exe_cmd;
    std::string description;
    std::string icon_image;
};

std::string catalogue_json(const std::vector<DemoEntry> & entries);

#endif
