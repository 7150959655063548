#include "data/medals.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {


// Finals, technical and free finals, figures, and the same finals of the B rounds.
constexpr std::string_view kMedalRounds = "*1*3*5*6*8*10*12*";

bool IsMedalRound(std::string_view roundType) {
    return kMedalRounds.find("*" + std::string(roundType) + "*") != std::string_view::npos;
}

// An event that ranks overall as well stores "2/1": second in this round, first overall. The
// round's medal goes by the round's own rank, the part before the "/".
int PlaceOf(std::string_view rank) {
    const std::string place = Trim(rank.substr(0, rank.find('/')));
    return place.empty() ? 0 : StrToIntDef(place, 0);
}

int MedalPoints(std::string_view place) {
    const int p = StrToIntDef(place, 0);
    return p >= 1 && p <= 3 ? 4 - p : 0;
}

void AddTo(StringGrid& grid, int col, int row, int amount) {
    grid.SetCell(col, row, std::to_string(StrToInt(grid.Cell(col, row)) + amount));
}

// The names of a ";"-framed list, in order.
std::vector<std::string_view> ListNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const size_t end = list.find(';');
        if (end != 0) names.push_back(list.substr(0, end));
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return names;
}

// The name shown after an event type's heading in the details: the round type in the
// interface language, as the record editor lists it.
std::string RoundTypeName(const MainFormStore& store, std::string_view roundType) {
    const int code = StrToIntDef(roundType, -1);
    if (code < 0 || code >= kPhaseCount) return {};
    return store.PhaseTable[static_cast<size_t>(code)]
        .names[store.Settings.Language == kFrench ? kFrench : kEnglish];
}

void FillPointList(MainFormStore& store) {
    const StringGrid& clubs = store.GridClubList;
    StringGrid& points = store.GridPointList;
    const int keyCol = store.Settings.CountryMode == 1 ? ClubListCol::Other : ClubListCol::Key;
    points.SetRowCount(0);
    points.SetRowCount(clubs.RowCount());
    for (int row = 1; row < clubs.RowCount(); ++row) {
        std::vector<std::string> cells(PointListCol::Count, "0");
        cells[PointListCol::Key] = clubs.Cell(keyCol, row);
        points.SetRow(row - 1, std::move(cells));
    }
}

// The first row of the club's point-list line; -1 when it has none.
int PointRowOf(const StringGrid& points, std::string_view club) {
    for (int row = 0; row < points.RowCount(); ++row)
        if (points.Cell(PointListCol::Key, row) == club) return row;
    return -1;
}

void CountRound(MainFormStore& store, int timeTableRow,
                const std::unordered_map<std::string, int>& swimmerRows) {
    const StringGrid& timeTable = store.GridTimeTable;
    const std::string& eventCode = timeTable.Cell(TimeTableCol::Event, timeTableRow);
    const std::string& round = timeTable.Cell(TimeTableCol::Type, timeTableRow);
    const int eventType = StrToInt(eventCode);
    // A row that names no event type has no column to count in.
    if (eventType < 0 || eventType >= kEventTypeCount) return;

    StringGrid& medals = store.GridCompetitorsMedals;
    StringGrid& points = store.GridPointList;
    StringGrid& results = store.GridResults;
    LoadEventRoutines(store, timeTable.Cell(TimeTableCol::Group, timeTableRow), eventCode, round,
                      false);
    SortGridByScoreField(results, EntryCol::Score, 0, false);

    const int placesCol = MedalsCol::FirstEvent + eventType;
    const std::string event = medals.Cell(placesCol, 0) + " " + RoundTypeName(store, round);
    for (int row = 1; row < results.RowCount(); ++row) {
        const int place = PlaceOf(results.Cell(EntryCol::Rank, row));
        const std::string& total = results.Cell(EntryCol::Score, row);
        // Not scored yet: the total an entry has before its marks, or none at all, which the
        // sort above has made "0".
        const bool scored = total != "0" && total != "0.000" && total != "0.0000";
        const bool medal = scored && place >= 1 && place <= 3;
        if (medal) {
            if (const int club = PointRowOf(points, results.Cell(EntryCol::Club, row)); club >= 0) {
                AddTo(points, PointListCol::Key + place, club, 1);
                AddTo(points, PointListCol::Points, club, 4 - place);
            }
        }
        const std::string mark = medal ? std::to_string(place) : "*";
        const std::string details = std::to_string(place) + "^" + total + "^" + event;
        auto credit = [&](std::string_view name) {
            const auto found = swimmerRows.find(std::string(name));
            if (found == swimmerRows.end()) return;
            const int swimmer = found->second;
            const std::string places = medals.Cell(placesCol, swimmer);
            medals.SetCell(placesCol, swimmer, places.empty() ? mark : places + "/" + mark);
            // An entry placed below the medals shows its place too; an unplaced one does not.
            if (scored && place >= 1) {
                const int detailsCol =
                    places.empty() ? MedalsCol::FirstDetails : MedalsCol::LaterDetails;
                medals.SetCell(detailsCol + eventType, swimmer, details);
            }
        };
        for (std::string_view name : ListNames(results.Cell(EntryCol::Swimmers, row))) credit(name);
        if (store.Settings.ReserveMedals)
            for (std::string_view name : ListNames(results.Cell(EntryCol::Reserves, row)))
                credit(name);
    }
}

// The points of one event type's places ("1/*/2"): only its first two rounds count.
int EventTypePoints(std::string_view places) {
    const size_t slash = places.find('/');
    int points = MedalPoints(places.substr(0, slash));
    if (slash != std::string_view::npos) {
        const std::string_view second = places.substr(slash + 1);
        points += MedalPoints(second.substr(0, second.find('/')));
    }
    return points;
}

}  // namespace

void CountMedalsAndPoints(Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& medals = store.GridCompetitorsMedals;
    FillPointList(store);

    // A name is credited on the first row that carries it.
    std::unordered_map<std::string, int> swimmerRows;
    for (int row = kFirstCompetitorRow; row < medals.RowCount(); ++row)
        swimmerRows.emplace(medals.Cell(SwimmerCol::Name, row), row);
    const StringGrid& timeTable = store.GridTimeTable;
    for (int row = 1; row < timeTable.RowCount(); ++row)
        if (IsMedalRound(timeTable.Cell(TimeTableCol::Type, row)))
            CountRound(store, row, swimmerRows);

    for (int row = kFirstCompetitorRow; row < medals.RowCount(); ++row) {
        int total = 0;
        for (int eventType = 0; eventType < kEventTypeCount; ++eventType)
            total += EventTypePoints(medals.Cell(MedalsCol::FirstEvent + eventType, row));
        medals.SetCell(MedalsCol::Total, row, PadRight(std::to_string(total), 3));
    }
    SortGridByValue(medals, MedalsCol::Total);

    // The row below the last club belongs to none; a list without clubs keeps it, empty.
    StringGrid& points = store.GridPointList;
    if (points.RowCount() > 1) points.SetRowCount(points.RowCount() - 1);
}

}  // namespace tw
