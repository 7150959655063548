#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "data/competition.h"
#include "exchange/results_workbook.h"
#include "exchange/results_xml.h"
#include "exchange/safety_backup.h"
#include "platform/convert/convert.h"
#include "platform/shell/shell.h"
#include "results/results_report.h"

// The files a results report writes beside its printed lines: the results workbook into the
// data folder's "\Exports\XLS\", the two XML files into "\Exports\XML\". Each is built whole in
// memory and put in place only once complete, so an error leaves the previous files as they
// were and no half file.

namespace tw {

inline constexpr std::string_view kResultsXmlFolder = "\\Exports\\XML\\";

// A results file that could not be written: the command ends with the standard error box,
// which names the file and the system's reason.
class ResultsFileError : public ConvertError {
public:
    using ConvertError::ConvertError;
};

class ResultsFileWriter : public ResultsFiles {
public:
    // `clock` stamps the XML files' event block.
    ResultsFileWriter(Competition& competition, Shell& shell, LocalClock clock);
    ~ResultsFileWriter() override;

    bool WritesWorkbook() const override { return true; }
    void StartXml(const ResultsPass& pass) override;
    bool StartWorkbook(const ResultsPass& pass) override;
    void XmlEvent(const ResultsPass& pass, StringGrid& results) override;
    void Routine(const ResultsPass& pass, const StringGrid& results,
                 const ResultsRoutine& routine) override;
    void SaveWorkbook(const ResultsPass& pass) override;
    void FinishXml(const ResultsPass& pass, StringGrid& results) override;
    void OpenWorkbookFolder() override;

    // Where a report of this title (a text of `codePage`) puts its files.
    static std::filesystem::path XmlPath(const std::filesystem::path& dataFolder,
                                         std::string_view title, std::string_view ending,
                                         CodePage codePage);

private:
    Competition& competition_;
    Shell& shell_;
    LocalClock clock_;
    std::filesystem::path ownXml_, federationXml_;
    ResultsXml own_;
    FederationResultsXml federation_;
    std::unique_ptr<ResultsWorkbook> workbook_;
};

}  // namespace tw
