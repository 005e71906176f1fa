/*
 * Parses a whole CSV text with libcsv, whose callbacks append fields and rows to one vector.
 */
#include "engine/io/Csv.h"

#include <csv.h>

namespace engine {

std::optional<std::vector<CsvRow>> parseCsv(std::string_view text) {
    using Rows = std::vector<CsvRow>;
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());

    const auto endField = [](void* field, std::size_t size, void* rows) {
        static_cast<Rows*>(rows)->back().emplace_back(size > 0 ? static_cast<const char*>(field) : "", size);
    };
    const auto endRow = [](int, void* rows) { static_cast<Rows*>(rows)->emplace_back(); };

    // The last row is always the open one that takes fields, and each row's end opens another. The
    // one left over is popped at the end, so empty text gives no rows.
    Rows rows(1);
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    // By default libcsv trims spaces and tabs around unquoted fields.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    const bool wellFormed = csv_parse(&parser, text.data(), text.size(), endField, endRow, &rows) == text.size() &&
                            csv_fini(&parser, endField, endRow, &rows) == 0;
    csv_free(&parser);
    rows.pop_back();
    return wellFormed ? std::optional(std::move(rows)) : std::nullopt;
}

} // namespace engine
