/*
 * Builds the files that go with a results report while the report runs, and writes them when it
 * ends. StartXml fixes both XML paths and opens both texts, which XmlEvent and FinishXml then
 * fill; StartWorkbook creates the workbook that Routine extends and SaveWorkbook writes. The two
 * halves share only the competition, so a report can run the XML calls without a workbook. Any
 * failure to make a folder or write a file leaves through Fail as an exception.
 */
#include "exchange/results_files.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "data/text_helpers.h"
#include "exchange/scoring_workbooks.h"
#include "platform/files/data_path.h"
#include "reports/report_engine.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

// Ends the command with the file's name and the system's reason. Error 0 is replaced by EIO, since
// its message would speak of success.
[[noreturn]] void Fail(const fs::path& file, int error, CodePage codePage) {
    throw ResultsFileError("Cannot create file \"" + ShownPath(file, codePage) + "\". " +
                           std::generic_category().message(error != 0 ? error : EIO));
}

// The folder, made when missing (a fresh data folder has none).
fs::path ExportFolder(const fs::path& dataFolder, std::string_view subPath, const fs::path& forFile,
                      CodePage codePage) {
    // EnsureFolder tells only whether it worked, so ENOENT stands in as the reason, and the
    // message names the file that was to go there rather than the folder.
    if (!EnsureFolder(dataFolder, subPath)) Fail(forFile, ENOENT, codePage);
    return DataPath(dataFolder, subPath);
}

}  // namespace

ResultsFileWriter::ResultsFileWriter(Competition& competition, Shell& shell, LocalClock clock)
    : competition_(competition), shell_(shell), clock_(std::move(clock)) {}

ResultsFileWriter::~ResultsFileWriter() = default;

fs::path ResultsFileWriter::XmlPath(const fs::path& dataFolder, std::string_view title,
                                    std::string_view ending, CodePage codePage) {
    // Named like the workbook, so that no "/" of an age group's name writes outside the folder.
    const std::string name = DiskFileName(title, ending, codePage);
    const fs::path folder = DataPath(dataFolder, kResultsXmlFolder);
    return JoinSafeName(folder, name).value_or(folder / name);
}

// The paths are kept from here until FinishXml, so both calls must belong to the same report. The
// ending alone tells the two files of one title apart.
void ResultsFileWriter::StartXml(const ResultsPass& pass) {
    const fs::path& data = competition_.main.DataFolder;
    const CodePage codePage = ReportCodePage(competition_.main.Settings);
    ownXml_ = XmlPath(data, pass.title, ".xml", codePage);
    federationXml_ = XmlPath(data, pass.title, "-FINA.xml", codePage);
    own_.Open(competition_.main.Settings);
    federation_.Open(competition_.main.Settings);
}

bool ResultsFileWriter::StartWorkbook(const ResultsPass& pass) {
    // A workbook left over from an earlier pass is dropped unsaved when the new one takes its
    // place.
    workbook_ = std::make_unique<ResultsWorkbook>(competition_, pass);
    return true;
}

void ResultsFileWriter::XmlEvent(const ResultsPass& pass, StringGrid& results) {
    // Only the first of the two documents gets the time, read from the clock anew for each event
    // block.
    own_.EventBlock(competition_.main, pass, results, clock_());
    federation_.EventBlock(competition_.main, pass);
}

void ResultsFileWriter::Routine(const ResultsPass&, const StringGrid& results,
                                const ResultsRoutine& routine) {
    if (workbook_) workbook_->AddRoutine(results, routine);
}

void ResultsFileWriter::SaveWorkbook(const ResultsPass& pass) {
    if (!workbook_) return;
    const fs::path& data = competition_.main.DataFolder;
    const CodePage codePage = ReportCodePage(competition_.main.Settings);
    const std::string name = ResultsWorkbook::FileName(pass, codePage);
    const fs::path folder = DataPath(data, kSpreadsheetExportFolder);
    const fs::path file = JoinSafeName(folder, name).value_or(folder / name);
    ExportFolder(data, kSpreadsheetExportFolder, file, codePage);
    // The member is emptied before the save, so that a failed save, which throws, leaves no old
    // workbook behind for the next report's routines. A second call without a new StartWorkbook
    // does nothing.
    const std::unique_ptr<ResultsWorkbook> workbook = std::move(workbook_);
    if (const FileResult saved = workbook->SaveAs(file); !saved)
        Fail(saved.file, saved.error, codePage);
}

void ResultsFileWriter::FinishXml(const ResultsPass& pass, StringGrid& results) {
    // Both documents get their last sections before they are closed, and their texts are taken
    // only after that.
    own_.Participants(competition_, pass, results);
    federation_.Results(competition_, pass, results);
    own_.Close();
    federation_.Close();
    const CodePage codePage = ReportCodePage(competition_.main.Settings);
    ExportFolder(competition_.main.DataFolder, kResultsXmlFolder, ownXml_, codePage);
    // Both files are handed over in one call, so they succeed or fail as a pair; the result names
    // the one that failed.
    const FileResult written =
        WriteFilesTogether({{federationXml_, federation_.Text()}, {ownXml_, own_.Text()}});
    if (!written) Fail(written.file, written.error, codePage);
}

void ResultsFileWriter::OpenWorkbookFolder() {
    shell_.ShowWritten(DataPath(competition_.main.DataFolder, kSpreadsheetExportFolder));
}

}  // namespace tw
