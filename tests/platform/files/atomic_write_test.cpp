/*
 * These tests write real files in a fresh TempFolder, then compare both the bytes and the names
 * left there, so a leftover temporary fails a test as surely as wrong content. A hook given to
 * SetFileCallHook sees the file calls of the tested code and answers 0 to let one through or an
 * errno value to fail it. The sweeping tests repeat one scenario from scratch, failing call 1,
 * then call 2 and so on, until a run makes fewer calls than the number to fail. Hooks refer to a
 * test's locals, which must therefore outlive them.
 */
#include "platform/files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_call_hook.h"
#include "platform/files/ordered_writes.h"
#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The file-call hook of one test, removed whatever the test's outcome.
class ScopedHook {
public:
    explicit ScopedHook(FileCallHook hook) { SetFileCallHook(std::move(hook)); }
    // An empty hook takes the place of the test's own, so no later file call reaches a lambda
    // whose captured locals are gone.
    ~ScopedHook() { SetFileCallHook({}); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;
};

// A hook that fails the `at`-th file call with `error`, counting every call and noting the failed one.
FileCallHook FailAt(int at, int error, int& calls, FileCall& failed) {
    // The count goes up before it is compared, so `at` starts from 1. Just that one call fails:
    // those after it, clean-up included, go through. `calls` and `failed` are held by reference
    // and must outlive the hook.
    return [at, error, &calls, &failed](FileCall call) {
        if (++calls != at) return 0;
        failed = call;
        return error;
    };
}

// What link() answers on a file system without hard links.
int NoHardLinks(FileCall call) { return call == FileCall::Link ? EPERM : 0; }

TEST(WriteFileAtomic, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    TempFolder temp;
    const fs::path file = temp.Path() / "meet.tws";
    ASSERT_TRUE(WriteFileAtomic(file, "a longer first version\r\n"));
    // Mode 0640 is neither the 0600 of a private temporary file nor the 0644 of a common umask, so
    // the check below passes only if the mode is carried over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The length is given because a plain C string would end at the zero byte. Nine bytes also
    // replace 24, so a tail of the first version would show.
    ASSERT_TRUE(WriteFileAtomic(file, std::string("new\0bytes", 9)));

    EXPECT_EQ(ReadBytes(file), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"meet.tws"});
}

// A name of 255 bytes, the most the file system takes, is written by every atomic write: the
// temporary files beside it have short names of one form, whatever the target's name.
TEST(WriteFileAtomic, ANameOfTheFileSystemsLongestIsWrittenThroughShortTemporaries) {
    // The argument is the folder that is to hold the temporary file, not the target itself, so it
    // comes back whole as the parent path.
    const fs::path temporary = TemporaryName("/data/Exports/pdf");
    EXPECT_EQ(temporary.parent_path(), "/data/Exports/pdf");
    const std::string name = temporary.filename().string();
    const std::string prefix = ".tidewell-" + std::to_string(getpid()) + "-";
    ASSERT_TRUE(name.starts_with(prefix) && name.ends_with(".tmp")) << name;
    // Cuts off the prefix and the four characters of ".tmp". For process 321,
    // ".tidewell-321-7.tmp" has 19 characters and a prefix of 14, which leaves 19 - 14 - 4 = 1
    // character, "7". The assertion above must come first, since substr throws when the prefix is
    // longer than the name.
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    EXPECT_TRUE(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        << name;
    // Two names asked for in the same folder differ, so two writes under way there do not share a
    // temporary file.
    EXPECT_NE(TemporaryName("/data/x"), TemporaryName("/data/x"));

    TempFolder temp;
    std::string longest;
    for (int n = 0; n < 127; ++n) longest += "é";  // 254 bytes
    // One more byte makes 255, so a temporary name formed by adding anything to the target's name
    // would be refused.
    const fs::path file = temp.Path() / (longest + "x");
    const fs::path backup = temp.Path() / (longest + "b");
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    ASSERT_TRUE(WriteFileAtomicWithBackup(file, backup, "second"));
    std::vector<StagedFile> staged;
    // The staged write replaces "second" without touching the backup, which is why the backup
    // still reads "first" at the end.
    staged.emplace_back(file, "third");
    ASSERT_TRUE(staged.back().Written());
    ASSERT_TRUE(PutInPlaceTogether(staged));
    EXPECT_EQ(ReadBytes(file), "third");
    EXPECT_EQ(ReadBytes(backup), "first");
    EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{file.filename(), backup.filename()}));
}

TEST(WriteFileAtomic, AFailedWriteLeavesTheOldStateAndNoTemporaryFile) {
    struct Case {
        const char* what;
        const char* target;  // relative to the folder, which holds "old" (a folder) and "keep.txt"
    };
    // The first target fails because a file cannot be renamed over a folder, the second because
    // there is no folder to hold its temporary file.
    const Case cases[] = {
        {"target is a folder", "old"},
        {"parent folder missing", "missing/keep.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        fs::create_directory(temp.Path() / "old");
        WriteBytes(temp.Path() / "old" / "inside.txt", "inside");
        WriteBytes(temp.Path() / "keep.txt", "old content");

        EXPECT_FALSE(WriteFileAtomic(temp.Path() / c.target, "new content"));

        EXPECT_EQ(ReadBytes(temp.Path() / "old" / "inside.txt"), "inside");
        EXPECT_EQ(ReadBytes(temp.Path() / "keep.txt"), "old content");
        // The list also shows that the missing parent folder was not created on the way to the
        // failure.
        EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"keep.txt", "old"}));
        EXPECT_EQ(Entries(temp.Path() / "old"), std::set<std::string>{"inside.txt"});
    }
}

TEST(WriteFileAtomicFrom, TheWriterFillsTheNewVersionOrTheOldFileStays) {
    TempFolder temp;
    const fs::path file = temp.Path() / "booklet.pdf";
    WriteBytes(file, "old booklet");
    // A writer that gives up half way: the old file is whole, nothing is left beside it.
    const FileResult failed = WriteFileAtomicFrom(file, [](int fd) {
        // ENOSPC is claimed only after the four bytes really went out, so there is partial content
        // to throw away.
        return ::write(fd, "half", 4) == 4 ? ENOSPC : errno;
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_EQ(ReadBytes(file), "old booklet");
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"booklet.pdf"});
    // A writer that writes in pieces.
    ASSERT_TRUE(WriteFileAtomicFrom(file, [](int fd) {
        for (const char* piece : {"new ", "booklet"})
            if (::write(fd, piece, std::strlen(piece)) < 0) return errno;
        return 0;
    }));
    EXPECT_EQ(ReadBytes(file), "new booklet");
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"booklet.pdf"});
}

TEST(WriteFileAtomicWithBackup, TheReplacedFileBecomesTheBackupWithOrWithoutHardLinks) {
    const struct {
        const char* what;
        std::optional<std::string> file, backup;
        // The backup expected afterwards, or nullopt for none. It is the old file where there was
        // one; otherwise an existing backup stays as it was.
        std::optional<std::string> backupAfter;
    } cases[] = {
        {"a file and its backup", "old", "older", "old"},
        {"a file without a backup", "old", std::nullopt, "old"},
        {"a backup without its file is the only copy left", std::nullopt, "older", "older"},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const bool hardLinks : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (hardLinks ? "" : ", no hard links"));
            TempFolder temp;
            const fs::path file = temp.Path() / "judges.tws";
            const fs::path backup = temp.Path() / "judges.backup";
            if (c.file) WriteBytes(file, *c.file);
            if (c.backup) WriteBytes(backup, *c.backup);
            constexpr fs::perms kMode = fs::perms::owner_read | fs::perms::owner_write;
            // Set explicitly so that the umask has no say in the modes compared below, for the new
            // file and for the backup alike.
            if (c.file) fs::permissions(file, kMode);
            {
                // The optional leaves the hook out when hard links work, and the braces remove it
                // before the results are looked at.
                std::optional<ScopedHook> hook;
                if (!hardLinks) hook.emplace(NoHardLinks);
                ASSERT_TRUE(WriteFileAtomicWithBackup(file, backup, "new"));
            }
            EXPECT_EQ(ReadBytes(file), "new");
            const std::set<std::string> entries =
                c.backupAfter ? std::set<std::string>{"judges.tws", "judges.backup"}
                              : std::set<std::string>{"judges.tws"};
            EXPECT_EQ(Entries(temp.Path()), entries);
            if (!c.backupAfter) continue;
            EXPECT_EQ(ReadBytes(backup), *c.backupAfter);
            // Without an old file there was no mode to hand on, so the case with only a backup is
            // left out of this check.
            if (c.file) {
                EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, kMode);
                EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all, kMode);
            }
        }
    }
}

TEST(WriteFileAtomicWithBackup, AFailureAtAnyCallLeavesBothNamesWithACompleteVersion) {
    for (const bool hardLinks : {true, false}) {
        int at = 1;
        // There is no end condition because the number of calls is not known beforehand; the break
        // below ends the sweep.
        for (;; ++at) {
            SCOPED_TRACE("call " + std::to_string(at) + (hardLinks ? "" : ", no hard links"));
            TempFolder temp;
            const fs::path file = temp.Path() / "judges.tws";
            const fs::path backup = temp.Path() / "judges.backup";
            WriteBytes(file, "old");
            WriteBytes(backup, "older");
            int calls = 0;
            std::optional<FileResult> result;
            {
                const ScopedHook hook([&](FileCall call) {
                    // This test stands before the one for hard links, so when the chosen call is
                    // the link itself it fails with EDQUOT and not with the EPERM of a file system
                    // without links.
                    if (++calls == at) return EDQUOT;
                    return hardLinks ? 0 : NoHardLinks(call);
                });
                result = WriteFileAtomicWithBackup(file, backup, "new");
            }
            // If a write makes 12 calls, runs 1 to 12 each have one failed; run 13 counts only 12,
            // fails none and ends the loop.
            if (calls < at) {  // no call was failed: the whole write ran
                EXPECT_TRUE(*result);
                break;
            }
            const std::string now = ReadBytes(file);
            if (*result) {
                // Only making the renames durable may fail without failing the write.
                EXPECT_EQ(now, "new");
            } else {
                EXPECT_EQ(now, "old");
                EXPECT_EQ(result->error, EDQUOT);
                // The error names a file the caller knows, not the temporary one that the failed
                // call may have been working on.
                EXPECT_TRUE(result->file == file || result->file == backup) << result->file;
            }
            const std::string backupNow = ReadBytes(backup);
            EXPECT_TRUE(backupNow == "old" || backupNow == "older") << backupNow;
            // While the file is still "old", the backup may be either version, since it can be
            // replaced first. Once the file is "new", the backup must hold "old", or that version
            // would be lost.
            if (now == "new") {
                EXPECT_EQ(backupNow, "old");
            }
            EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"judges.tws", "judges.backup"}));
        }
        // Runs 1 to 10 must each have made at least as many calls as their number. A hook that saw
        // nothing would end the loop at 1 and leave the failures untested.
        EXPECT_GT(at, 10);  // the hook saw every step
    }
}

TEST(WriteFilesTogether, AFailureAtAnyCallLeavesEveryFileAsItWas) {
    int at = 1;
    for (;; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        TempFolder temp;
        const fs::path a = temp.Path() / "a.xml", b = temp.Path() / "b.xml";
        const fs::path c = temp.Path() / "c.xml";  // new
        WriteBytes(a, "a-old");
        WriteBytes(b, "b-old");
        int calls = 0;
        // Read only past the break below, when FailAt has put the failed call here.
        FileCall failed{};
        std::optional<FileResult> result;
        {
            const ScopedHook hook(FailAt(at, EDQUOT, calls, failed));
            result = WriteFilesTogether({{a, "a-new"}, {b, "b-new"}, {c, "c-new"}});
        }
        if (calls < at) {
            EXPECT_TRUE(*result);
            break;
        }
        if (*result) {
            // Joining the contents checks all three files at once: a mix such as "a-newb-old"
            // matches neither this text nor the old one.
            EXPECT_EQ(ReadBytes(a) + ReadBytes(b) + ReadBytes(c), "a-newb-newc-new");
        } else {
            EXPECT_EQ(result->error, EDQUOT);
            EXPECT_EQ(ReadBytes(a) + ReadBytes(b), "a-oldb-old");
            // ReadBytes gives an empty string for a missing file as well as for an empty one, so
            // absence has to be asked separately.
            EXPECT_FALSE(fs::exists(c));
        }
        // Only a failed clean-up may leave a temporary file behind.
        if (failed != FileCall::Remove && failed != FileCall::Close) {
            // Success leaves a, b and the new c, which makes three. A write taken back leaves two,
            // as c was not there before.
            EXPECT_EQ(Entries(temp.Path()).size(), *result ? 3u : 2u);
        }
    }
    EXPECT_GT(at, 15);
}

TEST(PutInPlaceTogether, AFailureAtAnyCallBringsBackWhatWasReplacedAndRemoved) {
    int at = 1;
    for (;; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        TempFolder temp;
        fs::create_directory(temp.Path() / "sub");
        const fs::path a = temp.Path() / "a.pra", b = temp.Path() / "sub" / "b.pra";
        const fs::path c = temp.Path() / "sub" / "c.pra";  // new
        WriteBytes(a, "a-old");
        WriteBytes(b, "b-old");
        std::vector<StagedFile> staged;
        // Staging comes before the hook is set, so the calls counted and failed are those of
        // PutInPlaceTogether alone.
        staged.emplace_back(a, "a-new", true, StagedFile::Flush::CacheOnly);
        staged.emplace_back(c, "c-new", true, StagedFile::Flush::CacheOnly);
        int calls = 0;
        FileCall failed{};
        std::optional<FileResult> result;
        {
            const ScopedHook hook(FailAt(at, EIO, calls, failed));
            // The second argument lists files to remove in the same step: b must go if a and c go
            // in, and stay if they do not.
            result = PutInPlaceTogether(staged, {b});
        }
        if (calls < at) {
            EXPECT_TRUE(*result);
            break;
        }
        if (*result) {
            EXPECT_EQ(ReadBytes(a) + ReadBytes(c), "a-newc-new");
            EXPECT_FALSE(fs::exists(b));
        } else {
            EXPECT_EQ(ReadBytes(a) + ReadBytes(b), "a-oldb-old");
            EXPECT_FALSE(fs::exists(c));
        }
        // Nothing but the files themselves is left, bar a failed clean-up.
        if (failed != FileCall::Remove) {
            // `staged` is still alive here, so the temporary files must have been dealt with by
            // the call itself and not by the destructors.
            EXPECT_EQ(Entries(temp.Path() / "sub"),
                      std::set<std::string>{*result ? "c.pra" : "b.pra"});
        }
    }
    EXPECT_GT(at, 8);
}


TEST(PutInPlaceTogether, AnOldVersionThatCannotBePutBackStaysUnderItsSecondNameForTheNextRun) {
    TempFolder temp;
    const fs::path journal = temp.Path() / "work.journal";
    std::vector<fs::path> files;
    for (const char* name : {"a.tws", "b.tws", "c.tws", "d.pra"}) {
        files.push_back(temp.Path() / name);
        WriteBytes(files.back(), std::string("old ") + name);
    }
    std::vector<StagedFile> staged;
    // The first three files get new versions. The fourth, d.pra, is passed below as one to remove.
    for (int i = 0; i < 3; ++i) staged.emplace_back(files[i], "new", true, StagedFile::Flush::CacheOnly);
    TogetherResult result;
    {
        // Every rename from the fifth fails (the journal's, d.pra's, a.tws's and b.tws's go
        // through): c.tws cannot be put in place, and no old version can be put back.
        int renames = 0;
        const ScopedHook hook([&](FileCall call) {
            // Only renames are counted, as && stops at other calls. Unlike FailAt, this goes on
            // failing, so the attempts to undo the first steps fail too.
            return call == FileCall::Rename && ++renames >= 5 ? EIO : 0;
        });
        result = PutInPlaceTogether(staged, {files[3]}, journal);
    }
    ASSERT_FALSE(result);
    EXPECT_EQ(result.file, files[2]);
    // The three are a.tws and b.tws, already replaced, and d.pra, already moved away. c.tws did
    // not get that far and is reported as the failed file instead.
    ASSERT_EQ(result.notPutBack.size(), 3u);
    for (const NotPutBack& left : result.notPutBack) {
        SCOPED_TRACE(left.file.string());
        EXPECT_EQ(ReadBytes(left.kept), "old " + left.file.filename().string());
    }
    // The journal must outlast the failure, because the next run is given nothing else to find the
    // kept versions by.
    EXPECT_TRUE(fs::exists(journal));

    // The next run puts them back and leaves nothing else.
    const Recovery recovery = FinishOrPutBack(journal);
    EXPECT_EQ(recovery.outcome, Recovery::Outcome::PutBack);
    for (const fs::path& file : files) EXPECT_EQ(ReadBytes(file), "old " + file.filename().string());
    EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"a.tws", "b.tws", "c.tws", "d.pra"}));
    EXPECT_EQ(FinishOrPutBack(journal).outcome, Recovery::Outcome::NoJournal);
}

TEST(FinishOrPutBack, AJournalThatIsNotWholeChangesNothing) {
    TempFolder temp;
    const fs::path journal = temp.Path() / "work.journal";
    WriteBytes(temp.Path() / "a.tws", "old");
    // The first text has the heading but no closing "end" line; the second has the "end" line
    // under another heading. Either lack is enough to leave the files alone.
    for (const char* text : {"Tidewell files put in place together 1\na.tws\t.x\t\n",
                             "something else\nend\n"}) {
        WriteBytes(journal, text);
        const Recovery recovery = FinishOrPutBack(journal);
        EXPECT_EQ(recovery.outcome, Recovery::Outcome::Unfinished);
        EXPECT_EQ(recovery.failed.file, journal);
        // The unusable journal is kept too, not deleted.
        EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"a.tws", "work.journal"}));
    }
}

TEST(OrderedWrites, FilesGoInPlaceInTheirOrderAndEachOutcomeIsToldInTurn) {
    TempFolder temp;
    fs::create_directories(temp.Path() / "taken.pdf");  // a folder where a file should go
    std::vector<std::string> told;
    {
        OrderedWrites files(3, [&](const FileResult& written) {
            // A success is noted as a fixed word and a failure by its file name, so one list shows
            // both the order and the outcome.
            told.push_back(written ? "written" : written.file.filename().string());
        });
        files.Write(temp.Path() / "a.pdf", "first a");
        files.Write(temp.Path() / "taken.pdf", "refused");
        // Reports a file that could not be made at all; its outcome takes its turn among those of
        // the real writes.
        files.Failed({EIO, temp.Path() / "not made.pdf"});
        files.Write(temp.Path() / "a.pdf", "second a");
        files.Write(temp.Path() / "b.pdf", "b");
        // Finish has to come before `told` is read. The next test leaves it out and is told
        // nothing.
        files.Finish();
    }
    EXPECT_EQ(told, (std::vector<std::string>{"written", "taken.pdf", "not made.pdf", "written",
                                              "written"}));
    // Of two files of one name, the later is the one left.
    EXPECT_EQ(ReadBytes(temp.Path() / "a.pdf"), "second a");
    EXPECT_EQ(ReadBytes(temp.Path() / "b.pdf"), "b");
    EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"a.pdf", "b.pdf", "taken.pdf"}));
}

TEST(OrderedWrites, LeftWithoutFinishingItLeavesNoTemporaryFile) {
    TempFolder temp;
    int told = 0;
    {
        OrderedWrites files(4, [&](const FileResult&) { ++told; });
        files.Write(temp.Path() / "a.pdf", "a");
        files.Write(temp.Path() / "b.pdf", "b");
    }
    EXPECT_EQ(told, 0);
    // Neither the temporaries nor the two named files are there: without Finish, these writes come
    // to nothing.
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{});
}

TEST(RemoveStrayTemporaries, RemovesOnlyThoseOfProcessesThatEnded) {
    TempFolder temp;
    const pid_t gone = fork();
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run and be flushed twice.
    if (gone == 0) _exit(0);
    // Waiting also reaps the child. Until then its process number would still be taken, and its
    // files would not count as those of an ended process.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const fs::path deep = temp.Path() / "one" / "two" / "three";
    fs::create_directories(deep);
    const std::string ofGone = ".tidewell-" + std::to_string(gone) + "-12.tmp";
    const fs::path mine = TemporaryName(temp.Path() / "one");
    EXPECT_TRUE(mine.filename().string().starts_with(".tidewell-" + std::to_string(getpid()) + "-"));
    WriteBytes(mine, "");
    // These lie at the top, two folders down and three folders down; the last marks where the
    // search stops.
    for (const fs::path& folder : {temp.Path(), temp.Path() / "one" / "two", deep})
        WriteBytes(folder / ofGone, "");
    // This name and the next resemble a temporary's but lack the full form: here one number is
    // missing, there "x" stands in place of digits. Both must stay.
    WriteBytes(temp.Path() / ".tidewell-12.tmp", "");
    WriteBytes(temp.Path() / (".tidewell-" + std::to_string(gone) + "-x.tmp"), "");
    RemoveStrayTemporaries(temp.Path());
    EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{
        "one", ".tidewell-12.tmp", ".tidewell-" + std::to_string(gone) + "-x.tmp"}));
    EXPECT_EQ(Entries(temp.Path() / "one"), (std::set<std::string>{"two", mine.filename().string()}));
    EXPECT_EQ(Entries(temp.Path() / "one" / "two"), std::set<std::string>{"three"});
    // Deeper than any folder of a data folder's programs: not looked in.
    EXPECT_EQ(Entries(deep), std::set<std::string>{ofGone});
}

}  // namespace
}  // namespace tw
