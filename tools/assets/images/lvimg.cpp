/* Converts between PNG files and the constant image descriptors compiled into the programs.
 *
 *   lvimg to-c NAME FORMAT IN.png OUT.c   FORMAT: TRUE_COLOR or TRUE_COLOR_ALPHA
 *   lvimg to-png IN.c OUT.png             renders a generated descriptor back, to look at it
 *
 * Pixels are stored as the programs' 32-bit colour expects them: blue, green, red, alpha,
 * rows top to bottom, no padding. A TRUE_COLOR image carries 0xFF in its unused alpha byte. */
#include <png.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned max_side = 2047; /* the image header holds 11-bit sides */

// to_c gets all three fields from read_png. to_png instead takes the sides from the descriptor
// text and appends the pixels byte by byte, so there the vector matches the sides only once the
// two have been compared.
struct bgra_image {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> pixels; /* width * height * 4, B G R A */
};

bool read_png(const std::string & path, bgra_image & out)
{
    png_image image{};
    // libpng refuses a png_image without its version, so this comes before the first call.
    image.version = PNG_IMAGE_VERSION;
    if(!png_image_begin_read_from_file(&image, path.c_str())) {
        std::cerr << "lvimg: cannot read " << path << ": " << image.message << "\n";
        return false;
    }
    // The first step filled in the sides and the file's own format. Asking for BGRA here makes the
    // second step convert palette, grey or 16-bit files to four 8-bit channels. PNG_IMAGE_SIZE
    // depends on the format too, so the buffer is sized afterwards.
    image.format = PNG_FORMAT_BGRA;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // The stride of 0 asks for rows without padding, the layout to_c walks through.
    if(!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::cerr << "lvimg: cannot decode " << path << ": " << image.message << "\n";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool write_png(const std::string & path, const bgra_image & in)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = in.width;
    image.height = in.height;
    image.format = PNG_FORMAT_BGRA;
    // The first 0 says the samples are 8-bit already, the second that rows have no padding. The
    // library reads width * height * 4 bytes, so the vector must hold that many.
    if(!png_image_write_to_file(&image, path.c_str(), 0, in.pixels.data(), 0, nullptr)) {
        std::cerr << "lvimg: cannot write " << path << ": " << image.message << "\n";
        return false;
    }
    return true;
}

// The name is pasted into the generated C text as a variable, as the start of the array's name
// and, in capitals, as part of a macro. For example icon_2 passes, while 2icon, my-icon and an
// empty name do not.
bool is_identifier(const std::string & name)
{
    if(name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for(char c : name)
        if(!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

/* The number after "key" up to the next comma, e.g. ".header.w = 16,". */
bool number_after(const std::string & text, const std::string & key, unsigned & value)
{
    const std::size_t at = text.find(key);
    if(at == std::string::npos) return false;
    std::size_t digits = at + key.size();
    // Insisting on a digit here means std::stoul has something to convert and does not throw.
    if(digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits]))) return false;
    // std::stoul stops at the first character that is no digit, so "16," gives 16. Five characters
    // are enough for any side up to max_side and too few to overflow.
    value = static_cast<unsigned>(std::stoul(text.substr(digits, 5)));
    return true;
}

int hex_digit(char c)
{
    if(c >= '0' && c <= '9') return c - '0';
    if(c >= 'a' && c <= 'f') return c - 'a' + 10;
    if(c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/* The byte written as "0xHH" at `at`; false when the two digits are not hexadecimal. */
bool hex_byte_at(const std::string & text, std::size_t at, std::uint8_t & value)
{
    // Both digits, at + 2 and at + 3, must lie inside the text.
    if(at + 4 > text.size()) return false;
    const int high = hex_digit(text[at + 2]), low = hex_digit(text[at + 3]);
    if(high < 0 || low < 0) return false;
    // For example 0x2f gives 2 * 16 + 15 = 47.
    value = static_cast<std::uint8_t>(high * 16 + low);
    return true;
}

std::string upper(std::string text)
{
    for(char & c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int to_c(const std::string & name, const std::string & format, const std::string & in_path,
         const std::string & out_path)
{
    if(format != "TRUE_COLOR" && format != "TRUE_COLOR_ALPHA") {
        std::cerr << "lvimg: unknown colour format " << format << "\n";
        return 1;
    }
    if(!is_identifier(name)) {
        std::cerr << "lvimg: " << name << " is not a C identifier\n";
        return 1;
    }
    bgra_image image;
    if(!read_png(in_path, image)) return 1;
    if(image.width == 0 || image.height == 0 || image.width > max_side || image.height > max_side) {
        std::cerr << "lvimg: " << in_path << " is " << image.width << "x" << image.height << ", sides must be 1.."
                  << max_side << "\n";
        return 1;
    }
    // Alpha bytes sit at index 3, 7, 11 and so on; blue, green and red stay as decoded.
    if(format == "TRUE_COLOR") {
        for(std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0xFF;
    }

    std::ostringstream c;
    const std::string attr = "LV_ATTRIBUTE_IMG_" + upper(name);
    c << "#include \"lvgl.h\"\n\n"
      << "#ifndef LV_ATTRIBUTE_MEM_ALIGN\n#define LV_ATTRIBUTE_MEM_ALIGN\n#endif\n"
      << "#ifndef LV_ATTRIBUTE_LARGE_CONST\n#define LV_ATTRIBUTE_LARGE_CONST\n#endif\n"
      << "#ifndef " << attr << "\n#define " << attr << "\n#endif\n\n"
      << "/* " << image.width << " x " << image.height << ", bytes B G R A per pixel */\n"
      << "const LV_ATTRIBUTE_MEM_ALIGN LV_ATTRIBUTE_LARGE_CONST " << attr << " uint8_t " << name << "_map[] = {\n";
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
    char hex[8];
    for(std::size_t row = 0; row < image.height; ++row) {
        for(std::size_t i = 0; i < row_bytes; ++i) {
            // A line of text holds 32 bytes, that is 8 pixels, and i restarts with each row, so a
            // row also ends its line. A row 10 pixels wide has 40 bytes and takes one line of 32
            // and one of 8.
            if(i % 32 == 0) c << "  ";
            std::snprintf(hex, sizeof hex, "0x%02x,", image.pixels[row * row_bytes + i]);
            c << hex;
            c << ((i % 32 == 31 || i + 1 == row_bytes) ? "\n" : "");
        }
    }
    // to_png finds its way by the exact spelling of "_map[] = {", "};", ".header.w = " and
    // ".header.h = ", so a change to this text has to be made there as well.
    c << "};\n\n"
      << "const lv_img_dsc_t " << name << " = {\n"
      << "  .header.cf = LV_IMG_CF_" << format << ",\n"
      << "  .header.always_zero = 0,\n"
      << "  .header.reserved = 0,\n"
      << "  .header.w = " << image.width << ",\n"
      << "  .header.h = " << image.height << ",\n"
      << "  .data_size = " << image.pixels.size() << ",\n"
      << "  .data = " << name << "_map,\n"
      << "};\n";

    std::ofstream out(out_path, std::ios::binary);
    out << c.str();
    // Closing flushes the buffer, so the test below also catches a write that fails at the very
    // end, as well as a file that could not be opened.
    out.close();
    if(!out) {
        std::cerr << "lvimg: cannot write " << out_path << "\n";
        return 1;
    }
    return 0;
}

int to_png(const std::string & in_path, const std::string & out_path)
{
    std::ifstream in(in_path, std::ios::binary);
    if(!in) {
        std::cerr << "lvimg: cannot read " << in_path << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    /* Scanned by hand: hundreds of kilobytes of hex bytes are no job for a regular expression. */
    bgra_image image;
    const std::size_t open = text.find("_map[] = {");
    // Searching from the start of the array finds the brace that ends the bytes, not the one that
    // ends the descriptor. Without an array, close becomes npos and the check below refuses the
    // file.
    const std::size_t close = open == std::string::npos ? open : text.find("};", open);
    if(!number_after(text, ".header.w = ", image.width) || !number_after(text, ".header.h = ", image.height) ||
       close == std::string::npos) {
        std::cerr << "lvimg: " << in_path << " holds no image descriptor\n";
        return 1;
    }
    if(image.width == 0 || image.height == 0 || image.width > max_side || image.height > max_side) {
        std::cerr << "lvimg: " << in_path << " describes a " << image.width << "x" << image.height
                  << " image, sides must be 1.." << max_side << "\n";
        return 1;
    }
    // Going on at + 2 steps over the "0x" just handled. When none is left, find returns npos,
    // which is larger than close and ends the loop.
    for(std::size_t at = text.find("0x", open); at < close; at = text.find("0x", at + 2)) {
        std::uint8_t byte = 0;
        if(!hex_byte_at(text, at, byte)) {
            std::cerr << "lvimg: " << in_path << " holds a pixel byte that is not two hexadecimal digits\n";
            return 1;
        }
        image.pixels.push_back(byte);
    }
    // write_png relies on this match: a 16 x 16 image needs exactly 1024 bytes, and with fewer the
    // library would read past the vector.
    if(image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        std::cerr << "lvimg: " << in_path << " holds " << image.pixels.size() << " bytes for " << image.width << "x"
                  << image.height << "\n";
        return 1;
    }
    return write_png(out_path, image) ? 0 : 1;
}

} // namespace

int main(int argc, char ** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if(args.size() == 5 && args[0] == "to-c") return to_c(args[1], args[2], args[3], args[4]);
    if(args.size() == 3 && args[0] == "to-png") return to_png(args[1], args[2]);
    std::cerr << "usage: lvimg to-c NAME TRUE_COLOR|TRUE_COLOR_ALPHA IN.png OUT.c\n"
                 "       lvimg to-png IN.c OUT.png\n";
    // Wrong usage gives 2, a failed conversion 1.
    return 2;
}
