/*
 * Turns zone descriptions into UTC offsets and converts between UTC and local readings. A zone
 * comes from a TZif file, from a POSIX rule text such as "CET-1CEST,M3.5.0,M10.5.0/3", or from the
 * environment, which may hold either; the parsers return nothing on malformed input, and
 * FromEnvironment then falls back to UTC. However it was built, a zone holds one Data block, whose
 * At picks the offset from the file's transitions, the yearly rule or a fixed type. ToLocal needs
 * one such lookup, while ToUtc has to try offsets and check them.
 */
#include "platform/clock/TimeZone.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/Files.h"

namespace engine {

namespace {

using std::chrono::seconds;

constexpr std::size_t kMaxZoneFileBytes = 1 << 18;
// Bounds the header's counts before sizes are computed or memory is reserved from them; typecnt
// has its own, lower limit.
constexpr std::uint32_t kMaxTzifCount = 1 << 16;

// A POSIX TZ rule: standard time, and optionally daylight time between two yearly changes.
struct PosixRule {
    struct Zone {
        std::string abbreviation;
        // Seconds to add to UTC, positive east of Greenwich. The rule text uses the opposite sign,
        // so Parse negates what it reads.
        seconds utcOffset{0};
    };
    // A yearly change: the day (one of the three POSIX forms) and the local time of day.
    struct Change {
        // Parse writes the default changes as brace lists, so the order of these fields matters.
        enum class Kind { JulianNoLeap, ZeroBasedDay, MonthWeekDay } kind = Kind::MonthWeekDay;
        int day = 0;  // Jn: 1-365; n: 0-365
        unsigned month = 3, week = 2, weekday = 0;
        seconds time{7200};
    };

    Zone standard;
    std::optional<Zone> daylight;
    Change start, end;
};

class RuleParser {
  public:
    explicit RuleParser(std::string_view text) : text_(text) {}

    std::optional<PosixRule> Parse() {
        PosixRule rule;
        if (!Name(rule.standard.abbreviation)) return std::nullopt;
        auto stdOffset = Offset(24);
        if (!stdOffset) return std::nullopt;
        // "CET-1" reads as -3600 and becomes +3600 here.
        rule.standard.utcOffset = -*stdOffset;
        if (AtEnd()) return rule;
        PosixRule::Zone daylight;
        if (!Name(daylight.abbreviation)) return std::nullopt;
        // Daylight time runs an hour ahead of standard time unless the text gives its own offset:
        // "CET-1CEST" ends up at 7200.
        daylight.utcOffset = rule.standard.utcOffset + seconds(3600);
        if (!AtEnd() && Peek() != ',') {
            auto dstOffset = Offset(24);
            if (!dstOffset) return std::nullopt;
            daylight.utcOffset = -*dstOffset;
        }
        rule.daylight = daylight;
        if (AtEnd()) {
            // POSIX leaves the default changes to the implementation; these are the C library's.
            rule.start = {PosixRule::Change::Kind::MonthWeekDay, 0, 3, 2, 0, seconds(7200)};
            rule.end = {PosixRule::Change::Kind::MonthWeekDay, 0, 11, 1, 0, seconds(7200)};
            return rule;
        }
        if (!Eat(',') || !ChangeSpec(rule.start) || !Eat(',') || !ChangeSpec(rule.end) || !AtEnd()) {
            return std::nullopt;
        }
        return rule;
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' returned at the end matches none of the characters the grammar asks for, so Eat
    // fails there without a check of its own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }

    // A bare name is letters only, because a digit or sign after it begins the offset. Angle
    // brackets allow those characters too, as in "<+03>-3". Either form needs at least three
    // characters.
    bool Name(std::string& out) {
        if (Eat('<')) {
            const std::size_t begin = pos_;
            while (!AtEnd() && Peek() != '>') {
                const char c = Peek();
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-') return false;
                ++pos_;
            }
            out = std::string(text_.substr(begin, pos_ - begin));
            return Eat('>') && out.size() >= 3;
        }
        const std::size_t begin = pos_;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) ++pos_;
        out = std::string(text_.substr(begin, pos_ - begin));
        return out.size() >= 3;
    }

    // The digit limit keeps value from overflowing. A digit beyond it stays unread, and the next
    // expected element then fails on it.
    std::optional<int> Number(int maxDigits) {
        int value = 0, digits = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())) && digits < maxDigits) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    // [+-]hh[:mm[:ss]], hours up to maxHours.
    std::optional<seconds> Offset(int maxHours) {
        int sign = 1;
        if (Eat('-'))
            sign = -1;
        else
            Eat('+');
        // Three digits are read because the time of a change may reach 167 hours; for zone offsets
        // the caller's limit of 24 cuts that down.
        auto hours = Number(3);
        if (!hours || *hours > maxHours) return std::nullopt;
        int minutes = 0, secs = 0;
        if (Eat(':')) {
            auto m = Number(2);
            if (!m || *m > 59) return std::nullopt;
            minutes = *m;
            if (Eat(':')) {
                auto s = Number(2);
                if (!s || *s > 59) return std::nullopt;
                secs = *s;
            }
        }
        return seconds(sign * (*hours * 3600 + minutes * 60 + secs));
    }

    // On false the change may be partly filled; Parse then drops the whole rule.
    bool ChangeSpec(PosixRule::Change& change) {
        using Kind = PosixRule::Change::Kind;
        if (Eat('J')) {
            auto day = Number(3);
            if (!day || *day < 1 || *day > 365) return false;
            change.kind = Kind::JulianNoLeap;
            change.day = *day;
        } else if (Eat('M')) {
            auto month = Number(2);
            if (!month || *month < 1 || *month > 12 || !Eat('.')) return false;
            auto week = Number(1);
            if (!week || *week < 1 || *week > 5 || !Eat('.')) return false;
            auto weekday = Number(1);
            if (!weekday || *weekday > 6) return false;
            change.kind = Kind::MonthWeekDay;
            change.month = static_cast<unsigned>(*month);
            change.week = static_cast<unsigned>(*week);
            change.weekday = static_cast<unsigned>(*weekday);
        } else {
            auto day = Number(3);
            if (!day || *day > 365) return false;
            change.kind = Kind::ZeroBasedDay;
            change.day = *day;
        }
        change.time = seconds(7200);
        if (Eat('/')) {
            // RFC 8536 widens the POSIX range of the time of day to -167..167 hours.
            auto time = Offset(167);
            if (!time) return false;
            change.time = *time;
        }
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::chrono::sys_days ChangeDay(const PosixRule::Change& change, int year) {
    using namespace std::chrono;
    const std::chrono::year y{year};
    const sys_days jan1 = sys_days(y / January / 1);
    switch (change.kind) {
        case PosixRule::Change::Kind::JulianNoLeap: {
            int offset = change.day - 1;
            // This form cannot name 29 February, so day 60 is 1 March every year: 59 days after 1
            // January in a common year, 60 in a leap year.
            if (y.is_leap() && change.day >= 60) ++offset;
            return jan1 + days(offset);
        }
        // Here 29 February is counted: day 59 is 29 February in a leap year and 1 March in any
        // other.
        case PosixRule::Change::Kind::ZeroBasedDay:
            return jan1 + days(change.day);
        case PosixRule::Change::Kind::MonthWeekDay:
            break;
    }
    const month m{change.month};
    const weekday wd{change.weekday};
    // Week 5 stands for the last such weekday of the month, since many months have no fifth one.
    if (change.week == 5) return sys_days(y / m / wd[last]);
    return sys_days(y / m / wd[change.week]);
}

ZoneOffset RuleOffsetAt(const PosixRule& rule, std::int64_t utcSeconds) {
    const auto asOffset = [](const PosixRule::Zone& zone, bool dst) {
        return ZoneOffset{zone.utcOffset, dst, zone.abbreviation};
    };
    if (!rule.daylight) return asOffset(rule.standard, false);
    using namespace std::chrono;
    // The rule's dates are local, so the year must be too: at UTC+1, 23:30 UTC on 31 December
    // already belongs to the next year.
    const sys_seconds localStd{seconds(utcSeconds) + rule.standard.utcOffset};
    const int year = static_cast<int>(year_month_day(floor<days>(localStd)).year());
    // Starts are given in standard time, ends in daylight time.
    const auto startUtc = [&](int y) {
        return (sys_seconds(ChangeDay(rule.start, y)) + rule.start.time - rule.standard.utcOffset)
            .time_since_epoch()
            .count();
    };
    const auto endUtc = [&](int y) {
        return (sys_seconds(ChangeDay(rule.end, y)) + rule.end.time - rule.daylight->utcOffset)
            .time_since_epoch()
            .count();
    };
    // With "CET-1CEST,M3.5.0,M10.5.0/3" the start is 02:00 less one hour and the end 03:00 less
    // two, so both changes fall at 01:00 UTC.
    const std::int64_t start = startUtc(year);
    const std::int64_t end = endUtc(year);
    // In the north daylight time lies between start and end. In the south the start comes later in
    // the year than the end, so daylight time is everything outside the span from end to start.
    const bool dst =
        start < end ? (start <= utcSeconds && utcSeconds < end) : !(end <= utcSeconds && utcSeconds < start);
    return dst ? asOffset(*rule.daylight, true) : asOffset(rule.standard, false);
}

// A cursor over borrowed bytes, which must outlive it and the views Take returns. Big and Take
// advance without checking, so callers establish the length first; a position past the end would
// make the subtraction in Has wrap round to a huge number.
class Bytes {
  public:
    explicit Bytes(std::string_view data) : data_(data) {}
    bool Has(std::size_t n) const { return data_.size() - pos_ >= n; }
    std::size_t Left() const { return data_.size() - pos_; }
    bool Skip(std::size_t n) {
        if (!Has(n)) return false;
        pos_ += n;
        return true;
    }
    std::uint64_t Big(int width) {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(data_[pos_ + i]);
        pos_ += static_cast<std::size_t>(width);
        return value;
    }
    std::string_view Take(std::size_t n) {
        auto out = data_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    std::size_t Pos() const { return pos_; }

  private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

struct TzifHeader {
    char version = 0;
    std::uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

std::optional<TzifHeader> ReadHeader(Bytes& in) {
    // The header is a 4-byte mark, a version byte, 15 bytes skipped here and six 4-byte counts, 44
    // in all, so this one check covers the reads below.
    if (!in.Has(44)) return std::nullopt;
    if (in.Take(4) != "TZif") return std::nullopt;
    TzifHeader header;
    header.version = in.Take(1)[0];
    in.Skip(15);
    header.isutcnt = static_cast<std::uint32_t>(in.Big(4));
    header.isstdcnt = static_cast<std::uint32_t>(in.Big(4));
    header.leapcnt = static_cast<std::uint32_t>(in.Big(4));
    header.timecnt = static_cast<std::uint32_t>(in.Big(4));
    header.typecnt = static_cast<std::uint32_t>(in.Big(4));
    header.charcnt = static_cast<std::uint32_t>(in.Big(4));
    for (auto count : {header.isutcnt, header.isstdcnt, header.leapcnt, header.timecnt, header.charcnt}) {
        if (count > kMaxTzifCount) return std::nullopt;
    }
    // A transition names its type in a single byte, so types past 256 could not be reached. Zero
    // is refused because At relies on there being a first type.
    if (header.typecnt == 0 || header.typecnt > 256) return std::nullopt;
    if ((header.isutcnt != 0 && header.isutcnt != header.typecnt) ||
        (header.isstdcnt != 0 && header.isstdcnt != header.typecnt)) {
        return std::nullopt;
    }
    return header;
}

// The length of the tables after a header, where timeSize is 4 or 8 bytes. Two transitions, two
// types and 8 abbreviation characters take 8 + 2 + 12 + 8 = 30 bytes with 4-byte times, and 38
// with 8-byte ones.
std::size_t BlockSize(const TzifHeader& h, std::size_t timeSize) {
    return h.timecnt * timeSize + h.timecnt + h.typecnt * 6 + h.charcnt + h.leapcnt * (timeSize + 4) +
           h.isstdcnt + h.isutcnt;
}

// The name is joined to a directory path, so a leading slash, dots and empty parts are refused to
// keep it from climbing out of that directory.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/') return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '+' && c != '-') {
            return false;
        }
    }
    std::size_t begin = 0;
    // The loop also runs when begin equals the size, so that "Europe/" yields a last, empty part
    // and is refused.
    while (begin <= name.size()) {
        const std::size_t slash = std::min(name.find('/', begin), name.size());
        const auto part = name.substr(begin, slash - begin);
        if (part.empty() || part == "." || part == "..") return false;
        begin = slash + 1;
    }
    return true;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    const FileReadResult file = ReadWholeFile(path, kMaxZoneFileBytes);
    if (!file.ok()) return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

}  // namespace

// At relies on three rules: typeOf is as long as transitions, each of its values is an index into
// types, and types is never empty. The defaults alone describe plain UTC.
struct TimeZone::Data {
    std::string name = "UTC";
    std::vector<std::int64_t> transitions;  // UTC seconds, ascending
    std::vector<std::uint8_t> typeOf;       // the local time type from each transition on
    std::vector<ZoneOffset> types{ZoneOffset{seconds(0), false, "UTC"}};
    std::optional<PosixRule> rule;  // after the last transition, or for the whole zone

    ZoneOffset At(std::int64_t utcSeconds) const {
        if (transitions.empty()) return rule ? RuleOffsetAt(*rule, utcSeconds) : types.front();
        if (utcSeconds < transitions.front()) return types.front();
        // Past the last transition the yearly rule takes over; without one, the last transition's
        // type stays in force for good.
        if (rule && utcSeconds >= transitions.back()) return RuleOffsetAt(*rule, utcSeconds);
        // upper_bound finds the first transition after the instant, and the one before it is in
        // force. With transitions at 100 and 200, the instant 150 uses entry 0 and 200 itself
        // already uses entry 1.
        const auto it = std::upper_bound(transitions.begin(), transitions.end(), utcSeconds);
        return types[typeOf[static_cast<std::size_t>(it - transitions.begin()) - 1]];
    }
};

TimeZone::TimeZone() : data_(std::make_shared<const Data>()) {}

const std::string& TimeZone::Name() const {
    return data_->name;
}

std::optional<TimeZone> TimeZone::FromPosixRule(std::string_view text) {
    auto rule = RuleParser(text).Parse();
    if (!rule) return std::nullopt;
    auto data = std::make_shared<Data>();
    data->name = std::string(text);
    data->types = {ZoneOffset{rule->standard.utcOffset, false, rule->standard.abbreviation}};
    data->rule = std::move(rule);
    return TimeZone(std::move(data));
}

std::optional<TimeZone> TimeZone::FromTzif(std::string_view bytes, std::string name) {
    Bytes in(bytes);
    auto header = ReadHeader(in);
    if (!header) return std::nullopt;
    std::size_t timeSize = 4;
    // Version 1 files hold a zero byte here, which compares below '2', so they keep their 4-byte
    // block.
    if (header->version >= '2') {
        // The 64-bit block after the 32-bit one covers every year; the 32-bit one is only skipped.
        if (!in.Skip(BlockSize(*header, 4))) return std::nullopt;
        header = ReadHeader(in);
        if (!header) return std::nullopt;
        timeSize = 8;
    }
    // This single check covers the table reads that follow, which is why they call Big and Take
    // without testing again.
    if (!in.Has(BlockSize(*header, timeSize))) return std::nullopt;

    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->transitions.reserve(header->timecnt);
    for (std::uint32_t i = 0; i < header->timecnt; ++i) {
        const std::uint64_t raw = in.Big(static_cast<int>(timeSize));
        // Four-byte times must pass through a signed 32-bit type: 0xFFFFFFFF means -1, one second
        // before 1970, and would otherwise become 4294967295.
        const std::int64_t t = timeSize == 8 ? static_cast<std::int64_t>(raw)
                                             : static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        // Times must rise strictly, because At finds its place by binary search.
        if (!data->transitions.empty() && t <= data->transitions.back()) return std::nullopt;
        data->transitions.push_back(t);
    }
    data->typeOf.reserve(header->timecnt);
    for (std::uint32_t i = 0; i < header->timecnt; ++i) {
        const auto type = static_cast<std::uint8_t>(in.Big(1));
        if (type >= header->typecnt) return std::nullopt;
        data->typeOf.push_back(type);
    }
    // The abbreviation characters come after the types in the data, so the types wait here with
    // only an index into them.
    struct RawType {
        std::int32_t utoff;
        bool dst;
        std::uint8_t abbr;
    };
    std::vector<RawType> raw;
    for (std::uint32_t i = 0; i < header->typecnt; ++i) {
        const auto utoff = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.Big(4)));
        const auto dst = in.Big(1);
        const auto abbr = static_cast<std::uint8_t>(in.Big(1));
        // Accepted offsets run from just under 25 hours west to just under 26 hours east. The
        // check on abbr keeps the substr below from throwing.
        if (dst > 1 || abbr >= header->charcnt || utoff <= -89999 || utoff >= 93600) return std::nullopt;
        raw.push_back({utoff, dst == 1, abbr});
    }
    const std::string_view chars = in.Take(header->charcnt);
    // Without this the default UTC entry would stay in front and shift each type index by one.
    data->types.clear();
    for (const auto& type : raw) {
        const auto rest = chars.substr(type.abbr);
        // The index may point anywhere in the characters: in "LMT\0CET\0" index 4 gives "CET". If
        // no zero byte follows, the rest of the characters is taken.
        const auto abbreviation = rest.substr(0, rest.find('\0'));
        data->types.push_back({seconds(type.utoff), type.dst, std::string(abbreviation)});
    }
    // Leap seconds and the two indicator tables are not used, but must be passed over to reach the
    // footer.
    in.Skip(static_cast<std::size_t>(header->leapcnt) * (timeSize + 4) + header->isstdcnt + header->isutcnt);

    if (timeSize == 8) {
        // Footer, required from version 2 on: "\n" rule "\n"; an empty rule means none.
        const auto footer = in.Take(in.Left());
        if (footer.size() < 2 || footer.front() != '\n') return std::nullopt;
        const auto close = footer.find('\n', 1);
        if (close == std::string_view::npos) return std::nullopt;
        const auto text = footer.substr(1, close - 1);
        if (!text.empty()) {
            auto rule = RuleParser(text).Parse();
            // An unreadable rule rejects the whole file, rather than leaving a zone whose later
            // years would be wrong.
            if (!rule) return std::nullopt;
            data->rule = std::move(rule);
        }
    }
    return TimeZone(std::move(data));
}

std::optional<TimeZone> TimeZone::Load(std::string_view name, const std::string& zoneInfoDir) {
    if (!ValidName(name)) return std::nullopt;
    auto bytes = ReadSmallFile(zoneInfoDir + "/" + std::string(name));
    if (!bytes) return std::nullopt;
    return FromTzif(*bytes, std::string(name));
}

TimeZone TimeZone::FromEnvironment() {
    if (const char* tz = std::getenv("TZ")) {
        std::string_view text = tz;
        if (!text.empty() && text.front() == ':') text.remove_prefix(1);
        if (text.empty()) return Utc();
        // A zone file wins over a rule, which matters for texts such as "EST5EDT" that can be
        // both. A text with a comma is no valid file name and goes straight on to the rule parser.
        if (auto zone = Load(text)) return *zone;
        if (auto zone = FromPosixRule(text)) return *zone;
        // A TZ that is set but unusable ends in UTC; /etc/localtime is consulted only when TZ is
        // not set.
        return Utc();
    }
    std::string name = "localtime";
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        const std::string text = target.string();
        const auto at = text.find("zoneinfo/");
        // The 9 is the length of "zoneinfo/", so a link to "/usr/share/zoneinfo/Europe/Berlin"
        // gives "Europe/Berlin". This only names the zone: the data is read through
        // /etc/localtime, and a plain file there keeps the name "localtime".
        if (at != std::string::npos) name = text.substr(at + 9);
    }
    if (auto bytes = ReadSmallFile("/etc/localtime")) {
        if (auto zone = FromTzif(*bytes, name)) return *zone;
    }
    return Utc();
}

ZoneOffset TimeZone::OffsetAt(UtcTime instant) const {
    // Flooring matters for fractions before 1970: half a second before a transition must count as
    // before it, where cutting towards zero would land on the transition.
    return data_->At(std::chrono::floor<seconds>(instant).time_since_epoch().count());
}

LocalTime TimeZone::ToLocal(UtcTime instant) const {
    return LocalTime(instant.time_since_epoch() + OffsetAt(instant).utcOffset);
}

UtcTime TimeZone::ToUtc(LocalTime local) const {
    using namespace std::chrono;
    const UtcTime asUtc(local.time_since_epoch());
    // Offsets change rarely: the ones in force a day either side cover every reading but a few
    // historical double changes.
    const seconds before = OffsetAt(asUtc - days(1)).utcOffset;
    const seconds after = OffsetAt(asUtc + days(1)).utcOffset;
    std::optional<UtcTime> best;
    for (const seconds offset : {before, after}) {
        const UtcTime candidate = asUtc - offset;
        // An offset counts only if it is really in force at the instant it leads to.
        if (OffsetAt(candidate).utcOffset != offset) continue;
        // When clocks go back, a reading occurs twice and the earlier instant wins: 02:30 at the
        // end of CEST fits both 00:30 and 01:30 UTC, and 00:30 is returned.
        if (!best || candidate < *best) best = candidate;
    }
    // When clocks go forward, the skipped readings fit neither offset. The earlier offset then
    // carries them past the gap: 02:30 at the start of CEST becomes 01:30 UTC, which reads back as
    // 03:30.
    return best ? *best : asUtc - before;
}

}  // namespace engine
