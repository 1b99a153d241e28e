// The rows of the upgrade road: small files of an older format, each holding
// one key or element that a step of the chain reads or rewrites, with a value
// form that routers of that format stored. Each row goes the whole road of a
// stored file (road/rows_test.cpp): it loads through the rest of the chain,
// validates, saves, and the save loads back to the same bytes.
//
// Rows live in one file per range of formats (rows_*.cpp) and register
// themselves:
//
//   const zex_test::road::Rows kRows{
//       {19, "dhcp-client lease time", R"({"interfaces":...})"},
//       {1, "NTP server by host name", R"({...})", R"(ntp.servers["ntp.example.com"])"},
//       {12, "a RADIUS server", R"({...})", nullptr, "please, set"},
//   };
#ifndef ZEX_TESTS_MIGRATION_ROAD_ROWS_HPP
#define ZEX_TESTS_MIGRATION_ROAD_ROWS_HPP

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "migration/migration.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace zex_test::road {

struct Row {
    int format;        // the format the file is stored in
    const char *what;  // the key or element the row holds, in words
    const char *tree;  // the file's members, without a version object
    // A part of the warning of a value the current format has no place for,
    // which the upgrade must log (its path, say); null: the upgrade leaves
    // nothing out.
    const char *left_out = nullptr;
    // A part of the validation's refusal of what the small file lacks (a
    // password, an interface it names); null: the file validates.
    const char *refusal = nullptr;
};

inline std::vector<Row> &all_rows() {
    static std::vector<Row> rows;
    return rows;
}

struct Rows {
    Rows(std::initializer_list<Row> rows) { all_rows().insert(all_rows().end(), rows); }
};

// The text of a stored file of that format holding the tree: its version
// object is the one the library writes for the format, in front.
inline std::string stored_file(int format, const std::string &tree) {
    Json in(cJSON_Parse(tree.c_str()));
    Json out(cJSON_CreateObject());
    cJSON *v = ZEXconfig_version_json_create(format);
    if (!in || !cJSON_IsObject(in.get()) || !out || !v) {
        cJSON_Delete(v);
        return tree;
    }
    cJSON_AddItemToObject(out.get(), "version", v);
    // The members keep their keys and order (an array append keeps a key).
    while (cJSON *c = in->child) {
        cJSON_DetachItemViaPointer(in.get(), c);
        if (strcmp(c->string, "version") != 0) cJSON_AddItemToArray(out.get(), c);
        else cJSON_Delete(c);
    }
    char *p = cJSON_Print(out.get());
    std::string text = p ? p : "";
    free(p);
    return text;
}

// The warnings of values left out that the log holds since its last clear.
inline std::vector<std::string> left_out_lines() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
        const std::string line = ZEXlog_capture_line(i);
        if (ZEXlog_capture_priority(i) == LOG_WARNING && line.find(" left out: ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace zex_test::road

#endif
