#include "sorvik/fileio/lb_demo_fileio_read.h"

#include "sorvik/fileio/lb_demo_fileio.h"
#include "sorvik/lb_demo_common.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int parse_error_size = 200;

/* Where the reader is in the file, so that a fault can be told with its place: the tool and the
 * option (counted from 1, 0 for none), their records while they are being read, and the key. */
struct read_site {
    int bench = 0;
    const lb_demo_bench_info * bench_record = nullptr;
    int option = 0;
    const lb_demo_option_info * option_record = nullptr;
    const char * key = nullptr;
    /* Memory ran out: no place in the file is at fault. */
    bool out_of_memory = false;
};
read_site site;
char fault_line[LB_DEMO_FILEIO_READ_FAULT_SIZE] = "";

void enter_bench(int index)
{
    site.bench = index;
    site.bench_record = nullptr;
    site.option = 0;
    site.option_record = nullptr;
    site.key = nullptr;
}

/* One line naming the place of the fault just reported, on standard error and for the screen.
 * Made before the catalogue is freed: it reads the names of the records being read. */
void tell_fault_place(const char * path)
{
    char where[4 * LB_DEMO_TEXT_SIZE + 96] = "";
    size_t len = 0;
    const auto add = [&](const char * text) {
        const int n = std::snprintf(where + len, sizeof where - len, "%s%s", len > 0 ? ", " : "", text);
        if(n > 0) len = std::min(sizeof where - 1, len + static_cast<size_t>(n));
    };
    char part[2 * LB_DEMO_TEXT_SIZE];
    if(site.bench > 0) {
        const bool named = site.bench_record != nullptr && site.bench_record->name[0] != '\0';
        std::snprintf(part, sizeof part, named ? "tool %d (%s)" : "tool %d", site.bench,
                      named ? site.bench_record->name : "");
        add(part);
    }
    if(site.option > 0) {
        const bool named = site.option_record != nullptr && site.option_record->name[0] != '\0';
        std::snprintf(part, sizeof part, named ? "option %d (%s)" : "option %d", site.option,
                      named ? site.option_record->name : "");
        add(part);
    }
    if(site.key != nullptr) {
        std::snprintf(part, sizeof part, "key %s", site.key);
        add(part);
    }
    const int line = lb_demo_fileio_locate_key(path, site.bench, site.option, site.key);
    if(line > 0) {
        std::snprintf(fault_line, sizeof fault_line, "The fault is at line %d of %s: %s.", line, path, where);
    }
    else {
        std::snprintf(fault_line, sizeof fault_line, "The fault is in %s: %s.", path, where);
    }
    std::fprintf(stderr, "ERROR!! %s\n", fault_line);
}

// The code is 64 bits wide to suit the peripheral mask. read_option_type narrows it to int32_t, so
// the option type codes have to fit there.
struct keyword_code {
    const char * keyword;
    uint64_t code;
};

// Words are compared with strcmp, so case and spaces count: "sd card" matches nothing. The codes
// are ORed into one mask, so each needs bits of its own.
constexpr keyword_code peripheral_keywords[] = {
    {"SD card", LB_DEMO_PERIPHERAL_SD_CARD},
    {"USB flash", LB_DEMO_PERIPHERAL_USB_FLASH},
    {"eMMC", LB_DEMO_PERIPHERAL_EMMC},
    {"Ethernet", LB_DEMO_PERIPHERAL_ETHERNET},
};

constexpr keyword_code option_type_keywords[] = {
    {"none", LB_DEMO_OPTION_TYPE_NONE},           {"label", LB_DEMO_OPTION_TYPE_LABEL},
    {"dropdown", LB_DEMO_OPTION_TYPE_DROPDOWN},   {"numerickey", LB_DEMO_OPTION_TYPE_NUMERICKEY},
    {"ipaddress", LB_DEMO_OPTION_TYPE_IPADDRESS},
};

// Both bounds are inclusive and count bytes without the terminator, so a two-byte UTF-8 character
// uses up two. Bounds must not be negative, as the casts would turn them into huge values.
bool length_in_range(const char * text, int min, int max)
{
    const size_t length = std::strlen(text);
    return length >= static_cast<size_t>(min) && length <= static_cast<size_t>(max);
}

// Accepts a text that begins with V or v and a digit and contains the program's own number. A
// mismatch gives -1 rather than the 1 of other content errors, and read_catalogue passes that on.
int check_version(const char * version)
{
    // An empty text fails on its first character and a lone "V" on its terminator, so neither
    // index runs past the end. The casts matter because the ctype functions are undefined for
    // negative char values.
    if(std::toupper(static_cast<unsigned char>(version[0])) != 'V' ||
       !std::isdigit(static_cast<unsigned char>(version[1]))) {
        std::fputs("ERROR!! detected illegal version number.\n", stderr);
        return -1;
    }
    char program_version[32];
    // The minor number is padded to two digits: major 1 and minor 2 give "1.02", so "V1.02" passes
    // and "V1.2" does not.
    std::snprintf(program_version, sizeof program_version, "%d.%02d", LB_DEMO_VERSION_MAJOR, LB_DEMO_VERSION_MINOR);
    if(std::strstr(version, program_version) == nullptr) {
        std::fputs("ERROR!! version number in the configuration file is different from the demo version.\n", stderr);
        return -1;
    }
    return 0;
}

// Builds the mask by ORing the code of each recognised word. Unknown words and entries that are
// not strings are skipped without a message, repeats change nothing, and an absent list gives 0:
// SD card, eMMC and an unknown word yield just the first two codes.
uint64_t read_peripherals(const toml_table_t * bench_table)
{
    uint64_t bits = 0;
    const toml_array_t * list = toml_array_in(bench_table, "peripheral");
    const int count = list != nullptr ? toml_array_nelem(list) : 0;
    for(int i = 0; i < count; ++i) {
        toml_datum_t item = toml_string_at(list, i);
        if(!item.ok) {
            continue;
        }
        for(const keyword_code & peripheral : peripheral_keywords) {
            if(std::strcmp(item.u.s, peripheral.keyword) == 0) {
                bits |= peripheral.code;
            }
        }
        // The string is a heap copy owned by the caller, and only its code is kept.
        std::free(item.u.s);
    }
    return bits;
}

// Copies the keyword into a local buffer and looks it up there, so nothing from the parser has to
// be freed on either way out. The type is written only on a match.
int read_option_type(const toml_table_t * option_table, int32_t * type)
{
    char keyword[LB_DEMO_TEXT_SIZE] = {};
    if(lb_demo_fileio_read_fixed_string(option_table, "type", keyword, 1, LB_DEMO_TEXT_SIZE - 1, true) != 0) {
        return 1;
    }
    for(const keyword_code & candidate : option_type_keywords) {
        if(std::strcmp(keyword, candidate.keyword) == 0) {
            *type = static_cast<int32_t>(candidate.code);
            return 0;
        }
    }
    std::fprintf(stderr, "ERROR!! unexpected value '%s' was detected.\n", keyword);
    return 1;
}

int read_values_list(const toml_table_t * option_table, lb_demo_option_info * option)
{
    site.key = "values_list";
    const toml_array_t * list = toml_array_in(option_table, "values_list");
    if(list == nullptr) {
        std::fputs("ERROR!! a list of values was not detected.\n", stderr);
        return 1;
    }
    const int count = toml_array_nelem(list);
    if(count > LB_DEMO_MAX_VALUES) {
        std::fputs("ERROR!! detected illegal number of values were detected.\n", stderr);
        return 1;
    }
    for(int i = 0; i < count; ++i) {
        toml_datum_t item = toml_string_at(list, i);
        if(!item.ok) {
            continue;
        }
        if(std::strlen(item.u.s) > LB_DEMO_TEXT_SIZE - 1) {
            std::fprintf(stderr, "ERROR!! detected illegal length at %s.\n", item.u.s);
            std::free(item.u.s);
            return 1;
        }
        option->values_list[i] = item.u.s;
    }
    return 0;
}

// Stops at the first null slot or at the end of the array, whichever comes first, so a full list
// needs no null after it. Unused slots must therefore be null.
bool value_in_list(const lb_demo_option_info * option)
{
    for(int i = 0; i < LB_DEMO_MAX_VALUES && option->values_list[i] != nullptr; ++i) {
        if(std::strcmp(option->values_list[i], option->current_value) == 0) {
            return true;
        }
    }
    return false;
}

int read_option(const toml_table_t * option_table, lb_demo_option_info * option)
{
    const int text_max = LB_DEMO_TEXT_SIZE - 1;
    if(lb_demo_fileio_read_fixed_string(option_table, "name", option->name, 1, text_max, true) != 0 ||
       lb_demo_fileio_read_fixed_string(option_table, "option_str", option->option_str, 1, text_max, false) != 0) {
        return 1;
    }
    site.key = "use";
    toml_datum_t use = toml_bool_in(option_table, "use");
    if(!use.ok) {
        std::fprintf(stderr, "ERROR!! failed to read %s.\n", "use");
        return 1;
    }
    option->use = use.u.b ? 1 : 0;
    if(read_option_type(option_table, &option->type) != 0 ||
       lb_demo_fileio_read_heap_string(option_table, "option_text", &option->option_text, LB_DEMO_OPTION_TEXT_MAX_LEN,
                                       false) != 0) {
        return 1;
    }
    if(option->type == LB_DEMO_OPTION_TYPE_DROPDOWN && read_values_list(option_table, option) != 0) {
        return 1;
    }
    if(option->type != LB_DEMO_OPTION_TYPE_NONE) {
        if(lb_demo_fileio_read_fixed_string(option_table, "current_value", option->current_value, 1, text_max, true) !=
           0) {
            return 1;
        }
        site.key = "current_value";
        if(option->type == LB_DEMO_OPTION_TYPE_DROPDOWN && !value_in_list(option)) {
            std::fputs("ERROR!! the current value does not exist in the list.\n", stderr);
            return 1;
        }
    }
    return 0;
}

int read_options(const toml_table_t * bench_table, lb_demo_bench_info * bench)
{
    site.key = "options";
    const toml_array_t * list = toml_array_in(bench_table, "options");
    if(list == nullptr) {
        return 0;
    }
    const int count = toml_array_nelem(list);
    if(count > LB_DEMO_MAX_OPTIONS) {
        std::fputs("ERROR!! detected illegal number of options were detected.\n", stderr);
        return 1;
    }
    lb_demo_option_info ** tail = &bench->options;
    for(int i = 0; i < count; ++i) {
        site.option = i + 1;
        site.option_record = nullptr;
        site.key = nullptr;
        const toml_table_t * option_table = toml_table_at(list, i);
        if(option_table == nullptr) {
            std::fputs("ERROR!! toml_table_at() failed.\n", stderr);
            return 1;
        }
        auto * option = static_cast<lb_demo_option_info *>(lb_demo_alloc(sizeof(lb_demo_option_info)));
        if(option == nullptr) {
            std::fputs("ERROR!! malloc() failed.\n", stderr);
            site.out_of_memory = true;
            return -1;
        }
        option->bench = bench;
        site.option_record = option;
        *tail = option;
        tail = &option->next;
        const int result = read_option(option_table, option);
        if(result != 0) {
            return result;
        }
    }
    return 0;
}

// Name and path are required; the other text keys may be absent. An optional key that is present
// still has to pass its length check, so an empty summary is refused where a missing one is
// accepted.
int read_bench(const toml_table_t * bench_table, lb_demo_bench_info * bench)
{
    const int text_max = LB_DEMO_TEXT_SIZE - 1;
    if(lb_demo_fileio_read_fixed_string(bench_table, "name", bench->name, 1, text_max, true) != 0 ||
       lb_demo_fileio_read_fixed_string(bench_table, "summary", bench->summary, 1, text_max, false) != 0 ||
       lb_demo_fileio_read_heap_string(bench_table, "path", &bench->path, LB_DEMO_PATH_MAX_LEN, true) != 0 ||
       lb_demo_fileio_read_heap_string(bench_table, "features", &bench->features, LB_DEMO_FEATURES_MAX_LEN, false) !=
           0 ||
       lb_demo_fileio_read_fixed_string(bench_table, "time", bench->time, 1, text_max, false) != 0) {
        return 1;
    }
    bench->peripheral = read_peripherals(bench_table);
    if(lb_demo_fileio_read_heap_string(bench_table, "filter", &bench->filter, LB_DEMO_FILTER_MAX_LEN, false) != 0) {
        return 1;
    }
    return read_options(bench_table, bench);
}

int read_benches(const toml_table_t * root, lb_demo_config * config)
{
    site.key = "benchmarks";
    const toml_array_t * list = toml_array_in(root, "benchmarks");
    if(list == nullptr) {
        std::fprintf(stderr, "ERROR!! [[%s]] was not detected.\n", "benchmarks");
        return 1;
    }
    const int count = toml_array_nelem(list);
    if(count > LB_DEMO_MAX_BENCHES) {
        std::fputs("ERROR!! detected illegal number of tools were detected.\n", stderr);
        return 1;
    }
    lb_demo_bench_info ** tail = &config->bench_list;
    for(int i = 0; i < count; ++i) {
        enter_bench(i + 1);
        const toml_table_t * bench_table = toml_table_at(list, i);
        if(bench_table == nullptr) {
            std::fputs("ERROR!! toml_table_at() failed.\n", stderr);
            return 1;
        }
        auto * bench = static_cast<lb_demo_bench_info *>(lb_demo_alloc(sizeof(lb_demo_bench_info)));
        if(bench == nullptr) {
            std::fputs("ERROR!! malloc() failed.\n", stderr);
            site.out_of_memory = true;
            return -1;
        }
        site.bench_record = bench;
        /* Linked before its keys are read, so that a failure part-way frees it with the rest. */
        *tail = bench;
        tail = &bench->next;
        const int result = read_bench(bench_table, bench);
        if(result != 0) {
            return result;
        }
    }
    return 0;
}

// The version is checked before anything else is read, so a file for another version is reported
// as such and not as a faulty key further down.
int read_catalogue(const toml_table_t * root, lb_demo_config * config)
{
    if(lb_demo_fileio_read_fixed_string(root, "version", config->version, LB_DEMO_VERSION_MIN_LEN,
                                        LB_DEMO_VERSION_MAX_LEN, true) != 0) {
        return 1;
    }
    const int version_result = check_version(config->version);
    if(version_result != 0) {
        return version_result;
    }
    if(lb_demo_fileio_read_heap_string(root, "log_path", &config->log_path, LB_DEMO_LOG_PATH_MAX_LEN, true) != 0) {
        return 1;
    }
    return read_benches(root, config);
}

} // namespace

int lb_demo_fileio_read_fixed_string(const toml_table_t * table, const char * key, char * field, int min, int max,
                                     bool required)
{
    site.key = key;
    toml_datum_t datum = toml_string_in(table, key);
    if(!datum.ok) {
        if(required) {
            std::fprintf(stderr, "ERROR!! failed to read %s.\n", key);
            return 1;
        }
        return 0;
    }
    if(!length_in_range(datum.u.s, min, max)) {
        std::fprintf(stderr, "ERROR!! detected illegal length in %s.\n", key);
        std::free(datum.u.s);
        return 1;
    }
    std::memcpy(field, datum.u.s, std::strlen(datum.u.s) + 1);
    std::free(datum.u.s);
    return 0;
}

int lb_demo_fileio_read_heap_string(const toml_table_t * table, const char * key, char ** field, int max, bool required)
{
    site.key = key;
    toml_datum_t datum = toml_string_in(table, key);
    if(!datum.ok) {
        if(required) {
            std::fprintf(stderr, "ERROR!! failed to read %s.\n", key);
            return 1;
        }
        return 0;
    }
    if(!length_in_range(datum.u.s, 1, max)) {
        std::fprintf(stderr, "ERROR!! detected illegal length in %s.\n", key);
        std::free(datum.u.s);
        return 1;
    }
    *field = datum.u.s;
    return 0;
}

const char * lb_demo_fileio_read_fault(void)
{
    return fault_line;
}

int lb_demo_fileio_read_cfgfile(lb_demo_config * config)
{
    fault_line[0] = '\0';
    if(config == nullptr || config->cfgfile_path == nullptr) {
        return 1;
    }
    FILE * file = std::fopen(config->cfgfile_path, "r");
    if(file == nullptr) {
        /* For the screen only; standard error keeps its one line. */
        std::snprintf(fault_line, sizeof fault_line, "%s: %s.", config->cfgfile_path, std::strerror(errno));
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        return -1;
    }
    char parse_error[parse_error_size] = {};
    toml_table_t * root = toml_parse_file(file, parse_error, sizeof parse_error);
    if(root == nullptr) {
        std::fprintf(stderr, "ERROR!! toml_parse_file() failed.\n\t%s\n", parse_error);
        /* The parser's own words already have the line and column. */
        std::snprintf(fault_line, sizeof fault_line, "%s: %s", config->cfgfile_path, parse_error);
        std::fclose(file);
        lb_demo_fileio_free_cfgfile(config);
        return 1;
    }
    site = read_site{};
    const int result = read_catalogue(root, config);
    if(result != 0 && site.out_of_memory) {
        std::snprintf(fault_line, sizeof fault_line, "%s.", std::strerror(ENOMEM));
    }
    else if(result != 0) {
        tell_fault_place(config->cfgfile_path);
    }
    toml_free(root);
    std::fclose(file);
    if(result != 0) {
        lb_demo_fileio_free_cfgfile(config);
    }
    return result;
}
