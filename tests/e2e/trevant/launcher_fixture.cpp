/*
 * Builds on disk the files a launcher test needs: icons, a logo, a JSON catalogue and runnable
 * demo scripts, all under one temporary folder. The constructor makes the subfolders first,
 * because the writers open files without creating their parents. The source string from add_png
 * can fill a DemoEntry, catalogue_json turns entries into text, and write_catalogue stores that
 * text.
 */
#include "launcher_fixture.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void write_solid_png(const fs::path & path, int w, int h, uint32_t rgb)
{
    FILE * file = fopen(path.c_str(), "wb");
    if(file == nullptr) throw std::runtime_error("cannot create " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this comes before the first write; the branch
    // releases both structs and the file before throwing.
    if(setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(w) * 4);
    for(int x = 0; x < w; x++) {
        // For example, 0x3366CC gives the bytes 33 66 CC FF, matching the RGBA type set above.
        row[x * 4 + 0] = (rgb >> 16) & 0xFF;
        row[x * 4 + 1] = (rgb >> 8) & 0xFF;
        row[x * 4 + 2] = rgb & 0xFF;
        row[x * 4 + 3] = 0xFF;
    }
    for(int y = 0; y < h; y++) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
}

std::string json_escaped(const std::string & text)
{
    std::string out;
    for(char c : text) {
        // A quote or backslash gains a backslash, so a"b becomes a\"b and does not end the JSON
        // string early.
        if(c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

LauncherFiles::LauncherFiles() : root_(dir_.path())
{
    fs::create_directories(share() / "images");
    fs::create_directories(bin());
    fs::create_directories(root_ / "icons");
}

std::string LauncherFiles::add_png(const std::string & name, int w, int h, uint32_t rgb)
{
    fs::path path = root_ / "icons" / name;
    write_solid_png(path, w, h, rgb);
    return "L:" + path.string();
}

void LauncherFiles::set_logo(int w, int h, uint32_t rgb)
{
    write_solid_png(share() / "images" / "orvane_logomark_white.png", w, h, rgb);
}

void LauncherFiles::write_catalogue(const std::string & json)
{
    std::ofstream(share() / "trevant.json") << json;
}

fs::path LauncherFiles::add_marker_demo(const std::string & name, const fs::path & marker)
{
    fs::path path = bin() / name;
    // The rename from .part means a marker that exists is already complete. exec keeps the process
    // id, so the recorded pid is that of the running sleep.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "echo \"pid=$$ args=$# mark=$TREVANT_E2E_MARK\" > '" << marker.string() << ".part'\n"
                        << "mv '" << marker.string() << ".part' '" << marker.string() << "'\n"
                        << "exec sleep 600\n";
    // ofstream creates files without execute permission.
    chmod(path.c_str(), 0755);
    return path;
}

std::string catalogue_json(const std::vector<DemoEntry> & entries)
{
    std::string json = "[";
    for(size_t i = 0; i < entries.size(); i++) {
        json += i ? ",\n " : "\n ";
        json += "{\"exe_cmd\": \"" + json_escaped(entries[i].exe_cmd) + "\", \"description\": \"" +
                json_escaped(entries[i].description) + "\", \"icon_image\": \"" + json_escaped(entries[i].icon_image) +
                "\"}";
    }
    return json + "\n]\n";
}
