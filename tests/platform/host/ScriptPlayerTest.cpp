/*
 * Plays short text scripts against a form holding two probe controls and checks what the probes
 * recorded, what the form became, or which error came back. The fixture builds the form through
 * its base class and ties a player to it; Play hands a script to that player, and ErrorOf does the
 * same but returns the script error's message. Probes note input in Log and pointer moves in
 * Moves, so tests can compare the exact order of events. Pointer position and focus carry over
 * from one Play to the next within a test, and several tests build on that.
 */
#include "platform/host/ScriptPlayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/graphics/pixels/Png.h"
#include "platform/host/ScriptError.h"
#include "platform/streaming/Writer.h"
#include "tests/platform/host/HostTestForm.h"

using namespace sc;

namespace {

using Log = std::vector<std::string>;

class ScriptPlayerTest : public HostTest {
protected:
  // The base goes first because the player is built from *App and *Form. The logs are emptied
  // last, so that nothing recorded while the form was being set up counts in the exact
  // comparisons.
  void SetUp() override {
    HostTest::SetUp();
    Player = std::make_unique<TScriptPlayer>(*App, *Form, Out);
    Probe1->Log.clear();
    Probe2->Log.clear();
  }

  void Play(std::string_view script) { Player->Play(script, "test.script"); }

  // The error message of a script that must fail.
  std::string ErrorOf(std::string_view script) {
    // Only script errors are caught; an exception of another type escapes and fails the test. A
    // script that plays to its end yields "(no error)", which no expected message matches.
    try {
      Play(script);
    } catch (const EScriptError& e) {
      return e.what();
    }
    return "(no error)";
  }

  // Creates the folder but not the file. The folder is shared and outlives the run, so each test
  // uses its own name and clears leftovers before it starts.
  std::filesystem::path TempFile(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "host-script-test";
    std::filesystem::create_directories(dir);
    return dir / name;
  }

  // Members are destroyed in reverse order, so Out outlives the player that was handed it.
  std::ostringstream Out;
  std::unique_ptr<TScriptPlayer> Player;
};

TEST_F(ScriptPlayerTest, ClickPressesAndReleasesWhereThePointerIsMovedFirst) {
  // Script coordinates count from the form's client area, the probe's from its own corner. Probe1
  // sits at 10,10, so 20 30 arrives as 10,20.
  Play("click 20 30");
  // The control runs Click before its own MouseUp, as the platform does.
  EXPECT_EQ(Probe1->Log, (Log{"enter", "down L 10,20", "click", "up L 10,20"}));
  EXPECT_EQ(Probe1->Moves.front(), "10,20");
  EXPECT_TRUE(Probe2->Log.empty());
}

TEST_F(ScriptPlayerTest, WheelTurnsNotchesWhereThePointerIsMovedFirst) {
  // One notch is 120 units: -2 gives -240 and 1 gives 120.
  Play("wheel 20 30 -2\nwheel 20 30 1");
  EXPECT_EQ(Probe1->Log, (Log{"enter", "wheel -240 10,20", "wheel 120 10,20"}));
  // The second turn happens at the same spot, so the pointer does not move again and only one move
  // is recorded.
  EXPECT_EQ(Probe1->Moves, (Log{"10,20"}));
  EXPECT_NE(ErrorOf("wheel 20 30").find("wheel notches"), std::string::npos);
  EXPECT_NE(ErrorOf("wheel 20 30 100000").find("test.script:1:"), std::string::npos);
}

TEST_F(ScriptPlayerTest, DblclickIsADoubleClickButSeparateClicksAreNot) {
  Play("dblclick 20 30");
  // The second press reports "dblclick" ahead of its "down", and the second release brings no
  // further "click".
  EXPECT_EQ(Probe1->Log,
            (Log{"enter", "down L 10,20", "click", "up L 10,20", "dblclick", "down L 10,20", "up L 10,20"}));
  Probe1->Log.clear();
  // The same place a line later: a second apart on the virtual clock.
  Play("click 20 30\nclick 20 30");
  // There is no "enter" this time: the pointer is still over Probe1 from the earlier script.
  EXPECT_EQ(Probe1->Log, (Log{"down L 10,20", "click", "up L 10,20", "down L 10,20", "click", "up L 10,20"}));
}

TEST_F(ScriptPlayerTest, ButtonsAndDragging) {
  Play("click 20 30 right\nclick 20 30 middle");
  // Right and middle presses reach the control, but neither produces a "click".
  EXPECT_EQ(Probe1->Log, (Log{"enter", "down R 10,20", "up R 10,20", "down M 10,20", "up M 10,20"}));

  Probe1->Log.clear();
  Probe1->Moves.clear();
  // Pressed on Probe1 and released elsewhere: the capture keeps the control,
  // and no click.
  Play("down 20 30\nmove 25 30\nup 130 30");
  // The release at 130 is far outside the 50 pixel wide control, yet it is still reported relative
  // to Probe1: 130 - 10 = 120.
  EXPECT_EQ(Probe1->Log.front(), "down L 10,20");
  EXPECT_EQ(Probe1->Log.back(), "up L 120,20");
  EXPECT_EQ(std::count(Probe1->Log.begin(), Probe1->Log.end(), "click"), 0);
  // The earlier clicks left the pointer at 20 30, so "down 20 30" adds no move. The first one
  // recorded is the drag to 25 30, marked as held because the button is down.
  EXPECT_EQ(Probe1->Moves.front(), "15,20 held");
}

TEST_F(ScriptPlayerTest, HoverFollowsMovesAndLeave) {
  // The point 120 30 lies on Probe2, so the second move ends the hover of Probe1 and starts that
  // of Probe2; "leave" then ends the latter.
  Play("move 20 30\nmove 120 30\nleave");
  EXPECT_EQ(Probe1->Log, (Log{"enter", "leave"}));
  EXPECT_EQ(Probe2->Log, (Log{"enter", "leave"}));
}

TEST_F(ScriptPlayerTest, KeysGoToTheFocusedControl) {
  Form->SetActiveControl(Probe1);
  // The key code is the same for both cases of a letter: a and A are both 65, and only shift and
  // the character (97 or 65) differ. An arrow key has no character, so "key up" gives just keydown
  // and keyup.
  Play("key a\nkey A\nkey return\nkey up\nkey space");
  EXPECT_EQ(Probe1->Log, (Log{"keydown 65", "char 97", "keyup 65",                  //
                              "keydown 65 shift", "char 65", "keyup 65 shift",       //
                              "keydown 13", "char 13", "keyup 13",                   //
                              "keydown 38", "keyup 38",                              //
                              "keydown 32", "char 32", "keyup 32"}));
  Probe1->Log.clear();
  // Backspace and escape do carry a character, equal to their key code.
  Play("key backspace\nkey escape");
  EXPECT_EQ(Probe1->Log, (Log{"keydown 8", "char 8", "keyup 8", "keydown 27", "char 27", "keyup 27"}));
}

TEST_F(ScriptPlayerTest, TabMovesTheFocusBothWays) {
  Form->SetActiveControl(Probe1);
  Play("key tab");
  EXPECT_EQ(Form->GetActiveControl(), Probe2);
  Play("key shift+tab");
  EXPECT_EQ(Form->GetActiveControl(), Probe1);
}

TEST_F(ScriptPlayerTest, TypeSendsEveryCharacterOfTheRestOfTheLine) {
  Form->SetActiveControl(Probe1);
  // The space inside the text is typed like any other character, while the line ending \r\n is not
  // part of it.
  Play("type a b\r\n");
  EXPECT_EQ(Probe1->Log, (Log{"keydown 65", "char 97", "keyup 65", "keydown 32", "char 32", "keyup 32", "keydown 66",
                              "char 98", "keyup 66"}));
}

TEST_F(ScriptPlayerTest, ResizeSetsTheOuterSizeWithinTheConstraints) {
  Play("resize 300 200");
  EXPECT_EQ(Form->GetWidth(), 300);
  EXPECT_EQ(Form->GetHeight(), 200);
  // The form is 300 by 200 here, already above both minimums, so it is the following resize that
  // has to respect them: 100 by 100 ends as 250 by 150.
  Form->GetConstraints()->SetMinWidth(250);
  Form->GetConstraints()->SetMinHeight(150);
  Play("resize 100 100");
  EXPECT_EQ(Form->GetWidth(), 250);
  EXPECT_EQ(Form->GetHeight(), 150);
}

TEST_F(ScriptPlayerTest, ActivateAndDeactivate) {
  // Deactivating comes first so that the later check of "activate" sees a real change.
  Play("deactivate");
  EXPECT_FALSE(Form->GetActive());
  Play("activate");
  EXPECT_TRUE(Form->GetActive());
}

TEST_F(ScriptPlayerTest, SetAssignsPropertiesAndRepaints) {
  // Surface pixels count from the surface's corner, so client positions need this offset before
  // they can be looked up.
  const TPoint origin = Form->ClientOriginOnSurface();
  // Covers a plain property, one nested in a sub-object, and a quoted string in which a doubled
  // quote stands for one.
  Play("set Probe1.Color clRed\nset Probe2.Font.Color clBlue\nset TestForm.Caption 'It''s set'");
  EXPECT_EQ(Probe1->GetColor(), clRed);
  // The two red pixels are opposite corners of Probe1, which spans 10,10 to 59,49. The test never
  // asks for painting, so Play must have brought the surface up to date before returning.
  EXPECT_EQ(Form->Surface().Pixel(origin.x + 10, origin.y + 10), 0xFFFF0000u);
  EXPECT_EQ(Form->Surface().Pixel(origin.x + 59, origin.y + 49), 0xFFFF0000u);
  EXPECT_EQ(Form->Surface().Pixel(origin.x + 100, origin.y + 10), ProbePixel);
  EXPECT_EQ(Probe2->GetFont()->GetColor(), clBlue);
  EXPECT_EQ(Form->GetCaption(), "It's set");
}

TEST_F(ScriptPlayerTest, ScreenshotWritesTheFormsSurface) {
  const auto file = TempFile("shot.png");
  // Without this, a picture left by an earlier run could pass for the new one.
  std::filesystem::remove(file);
  Play("screenshot " + file.string());
  TSurface shot = ReadPng(file.string());
  // These stop the test on a mismatch, because the pixel lookups below assume both pictures have
  // the same size.
  ASSERT_EQ(shot.Width(), Form->Surface().Width());
  ASSERT_EQ(shot.Height(), Form->Surface().Height());
  const TPoint origin = Form->ClientOriginOnSurface();
  EXPECT_EQ(shot.Pixel(origin.x + 10, origin.y + 10), ProbePixel);
  // One pixel left of Probe1, so the form's background is compared as well as the control.
  EXPECT_EQ(shot.Pixel(origin.x + 9, origin.y + 10), Form->Surface().Pixel(origin.x + 9, origin.y + 10));
}

TEST_F(ScriptPlayerTest, DumpWritesTheLiveFormToAFileOrOut) {
  const auto file = TempFile("dump.txt");
  std::filesystem::remove(file);
  // The caption is changed first so that the dump must show the form's present state. "-" sends
  // the text to the stream given to the player.
  Play("set Probe1.Caption 'dumped'\ndump -\ndump " + file.string());
  const std::string expected = WriteComponent(*Form);
  EXPECT_NE(expected.find("dumped"), std::string::npos);
  EXPECT_EQ(Out.str(), expected);
  // Binary mode keeps line endings as written, so the file can be compared byte for byte.
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
}

TEST_F(ScriptPlayerTest, BlankLinesCommentsAndAnEmptyScriptDoNothing) {
  Play("");
  // A comment may follow leading blanks, and commands inside it are not run.
  Play("\n   \n# click 20 30\n\t# key a\r\n");
  EXPECT_TRUE(Probe1->Log.empty());
  EXPECT_TRUE(Probe1->Moves.empty());
  EXPECT_EQ(Out.str(), "");
}

TEST_F(ScriptPlayerTest, EveryLineMovesTheClockOnBySecond) {
  // Comment and blank lines take their second too: three lines make 3000 ms, and the final line
  // break does not start a fourth.
  Play("# one\n\nmove 1 1\n");
  EXPECT_EQ(Player->GetTime(), 3000u);
}

TEST_F(ScriptPlayerTest, AnExceptionFromAHandlerIsShownAndPlayGoesOn) {
  // An exception thrown by a handler is not a script error: it is shown on Errors and the next
  // line still runs.
  Probe1->SetOnClick(TNotifyEvent([](TObject*) { throw EInvalidOperation("boom"); }));
  Play("click 20 30\nset Probe2.Color clRed");
  EXPECT_EQ(Errors.str(), "error: boom\n");
  EXPECT_EQ(Probe2->GetColor(), clRed);
}

TEST_F(ScriptPlayerTest, LinesBeforeABadOneArePlayed) {
  // Lines are carried out one at a time, so the first has taken effect when the third fails. The
  // blank line counts in the line number.
  EXPECT_EQ(ErrorOf("set Probe1.Color clRed\n\nwarp 1 2"), "test.script:3:1: unknown command 'warp'");
  EXPECT_EQ(Probe1->GetColor(), clRed);
}

TEST_F(ScriptPlayerTest, QuitEndsPlayAndIsReported) {
  Play("set Probe1.Color clRed\n");
  EXPECT_FALSE(Player->GetQuit());
  // Nothing after quit is played, not even a bad line.
  Play("set Probe1.Color clBlue\n  quit  \nset Probe1.Color clLime\nwarp 1 2");
  EXPECT_TRUE(Player->GetQuit());
  EXPECT_EQ(Probe1->GetColor(), clBlue);
}

// The script is a C string and ends at its first zero byte, so input containing one needs a
// std::string of explicit length instead.
struct TErrorCase {
  const char* Script;
  const char* Expected;
};

class ScriptErrorTest : public ScriptPlayerTest, public ::testing::WithParamInterface<TErrorCase> {};

// The whole message is compared, so a change of wording or column fails the case.
TEST_P(ScriptErrorTest, ReportsFileLineAndColumn) {
  EXPECT_EQ(ErrorOf(GetParam().Script), GetParam().Expected);
}

// Columns start at 1 and point at the offending word, or just past the text when something is
// missing: "move 1" has six characters, so the missing y is reported at column 7. In a dotted name
// they point at the part that failed, as with Nme at column 17. Cases are named by their position,
// so inserting a row renames those after it. The file cases rely on /dev/full and on the system's
// own error texts.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrorTest,
    ::testing::Values(
        TErrorCase{"jump 1 2", "test.script:1:1: unknown command 'jump'"},
        TErrorCase{"  Move 1 2", "test.script:1:3: unknown command 'Move'"},
        TErrorCase{"move 1 x", "test.script:1:8: bad number 'x' for y"},
        TErrorCase{"move 1.5 2", "test.script:1:6: bad number '1.5' for x"},
        TErrorCase{"move 1 2x", "test.script:1:8: bad number '2x' for y"},
        TErrorCase{"move 40000 2", "test.script:1:6: number out of range: 40000 (-32768..32767)"},
        TErrorCase{"move 99999999999999999999 2",
                   "test.script:1:6: number out of range: 99999999999999999999 (-32768..32767)"},
        TErrorCase{"resize -1 10", "test.script:1:8: number out of range: -1 (0..8192)"},
        TErrorCase{"resize 10 8193", "test.script:1:11: number out of range: 8193 (0..8192)"},
        TErrorCase{"set TestForm.Left 32768",
                   "test.script:1:19: number out of range for 'Left': 32768 (-32768..32767)"},
        TErrorCase{"set TestForm.Height -40000",
                   "test.script:1:21: number out of range for 'Height': -40000 (-32768..32767)"},
        TErrorCase{"set Probe1.Font.Height 1025",
                   "test.script:1:24: number out of range for 'Height': 1025 (-1024..1024)"},
        TErrorCase{"move 1", "test.script:1:7: missing y"},
        TErrorCase{"click", "test.script:1:6: missing x"},
        TErrorCase{"move 1 2 3", "test.script:1:10: unexpected '3' at the end of the line"},
        TErrorCase{"leave now", "test.script:1:7: unexpected 'now' at the end of the line"},
        TErrorCase{"click 1 2 sideways", "test.script:1:11: unknown button 'sideways' (left, right or middle)"},
        TErrorCase{"dblclick 1 2 right", "test.script:1:14: unexpected 'right' at the end of the line"},
        TErrorCase{"\nkey nothing",
                   "test.script:2:5: unknown key 'nothing' (keys: space, tab, shift+tab, up, down, left, right, "
                   "home, end, pgup, pgdn, return, escape, backspace, or one character)"},
        TErrorCase{"set Probe1.Colr clRed", "test.script:1:12: unknown property 'Colr' of TProbe; did you mean 'Color'?"},
        // No name is close: no guess.
        TErrorCase{"set Probe1.Xyzzy 1", "test.script:1:12: unknown property 'Xyzzy' of TProbe"},
        TErrorCase{"key", "test.script:1:4: missing key name"},
        TErrorCase{"type", "test.script:1:5: missing text to type"},
        TErrorCase{"set Nobody.Color clRed", "test.script:1:5: unknown component 'Nobody'"},
        TErrorCase{"set Probe1.Colour clRed", "test.script:1:12: unknown property 'Colour' of TProbe; did you mean 'Color'?"},
        TErrorCase{"set Probe1.Font.Nme 'x'", "test.script:1:17: unknown property 'Nme' of TFont; did you mean 'Name'?"},
        TErrorCase{"set Probe1.Color.Red 1", "test.script:1:12: property 'Color' of TProbe has no sub-properties"},
        TErrorCase{"set Probe1 clRed", "test.script:1:5: expected COMPONENT.PROPERTY but found 'Probe1'"},
        TErrorCase{"set Probe1.Color", "test.script:1:17: missing value"},
        TErrorCase{"set", "test.script:1:4: missing COMPONENT.PROPERTY"},
        TErrorCase{"set Probe1.Enabled 12", "test.script:1:20: wrong value for 'Enabled': expected True or False"},
        TErrorCase{"move 1 2\x01", "test.script:1:9: unexpected control character (code 1)"},
        TErrorCase{"screenshot", "test.script:1:11: missing file name"},
        TErrorCase{"dump", "test.script:1:5: missing file name or -"},
        TErrorCase{"quit now", "test.script:1:6: unexpected 'now' at the end of the line"},
        TErrorCase{"dump /nonexistent-dir/x.txt",
                   "test.script:1:6: cannot write '/nonexistent-dir/x.txt': No such file or directory"},
        TErrorCase{"dump /", "test.script:1:6: cannot write '/': it is a directory"},
        TErrorCase{"dump /dev/full", "test.script:1:6: cannot write '/dev/full': No space left on device"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ScriptPlayerTest, ErrorsInsideTheValueOfSetPointIntoIt) {
  // The value starts after 19 characters, hence column 20. The unclosed string must leave the
  // caption untouched.
  const std::string message = ErrorOf("set Probe1.Caption 'open");
  EXPECT_EQ(message.rfind("test.script:1:20: ", 0), 0u) << message;
  EXPECT_NE(message.find("string"), std::string::npos) << message;
  EXPECT_EQ(Probe1->GetCaption(), "");
}

TEST_F(ScriptPlayerTest, BinaryInputIsAnErrorNotACrash) {
  // The length is passed because the text would otherwise end at the zero byte: nine bytes for the
  // first line and three after it.
  const std::string nul("move 1 2\n\0\x01\xFF", 12);
  EXPECT_EQ(ErrorOf(nul), "test.script:2:1: unexpected control character (code 0)");
  EXPECT_EQ(ErrorOf("\xFF\xFE garbage"), "test.script:1:1: unknown command '\\xFF\\xFE'");
  // Columns count characters: 'é' is two bytes but one column.
  EXPECT_EQ(ErrorOf("move \xC3\xA9 1"), "test.script:1:6: bad number '\\xC3\\xA9' for x");
  // The é fills column 6, so the control character is at 7; counting bytes would give 8.
  EXPECT_EQ(ErrorOf("type \xC3\xA9\x02"), "test.script:1:7: unexpected control character (code 2)");
}

TEST_F(ScriptPlayerTest, ScreenshotIntoAMissingFolderNamesTheLine) {
  const std::string message = ErrorOf("\nscreenshot /nonexistent-dir/x.png");
  // rfind with position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(message.rfind("test.script:2:12: ", 0), 0u) << message;
  EXPECT_NE(message.find("/nonexistent-dir/x.png"), std::string::npos) << message;
}

}  // namespace

namespace {

TEST_F(ScriptPlayerTest, ALineOverAMebibyteIsRefusedBeforeItIsPlayed) {
  const std::string longLine = "type " + std::string(1u << 20, 'x');
  // The column is that of the first byte past the limit: 1048576 + 1.
  EXPECT_EQ(ErrorOf("click 1 1\n" + longLine), "test.script:2:1048577: line longer than 1048576 bytes");
  EXPECT_EQ(Player->GetTime(), 1000u) << "the line before it was played";
}

// Whatever sets the size, the cap holds: constraints come before it.
TEST_F(ScriptPlayerTest, AFormIsNoLargerThanAWindowCanBe) {
  for (const char* script : {"set TestForm.Width 20000\nset TestForm.Height 32767",
                             "set TestForm.Constraints.MinWidth 20000\nset TestForm.Constraints.MinHeight 32767\n"
                             "resize 100 100"}) {
    SCOPED_TRACE(script);
    // The framework has already run SetUp once, so the old form is torn down before a new one is
    // made. Otherwise the second script would start from a form already at the cap.
    TearDown();
    SetUp();
    Play(script);
    EXPECT_EQ(Form->GetWidth(), MaxFormSize);
    EXPECT_EQ(Form->GetHeight(), MaxFormSize);
    // The surface leaves out the left and right borders, so it is narrower than the form.
    EXPECT_EQ(Form->Surface().Width(), MaxFormSize - 2 * FormBorderWidth);
  }
}

TEST_F(ScriptPlayerTest, AScreenshotOfAWindowOfNoPixelsNamesTheTarget) {
  const auto file = TempFile("none.png");
  std::filesystem::remove(file);
  // A width of 0 is accepted by "set"; it is the screenshot that fails, and it must do so without
  // creating the file.
  EXPECT_EQ(ErrorOf("set TestForm.Width 0\nscreenshot " + file.string()),
            "test.script:2:12: cannot write '" + file.string() + "': a window of no pixels");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScriptPlayerTest, AFailedWriteKeepsTheOldFileAndLeavesNoOtherBehind) {
  // Here the name serves as a folder of its own, emptied first so that the count of entries below
  // is exact.
  const auto dir = TempFile("kept");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "shot.png");  // a directory where the file would go
  { std::ofstream(dir / "old.form") << "old"; }
  EXPECT_EQ(ErrorOf("dump " + (dir / "shot.png").string()),
            "test.script:1:6: cannot write '" + (dir / "shot.png").string() + "': it is a directory");
  Play("dump " + (dir / "old.form").string());
  std::ifstream in(dir / "old.form", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), WriteComponent(*Form));
  // The two entries are the directory shot.png and the file old.form; a temporary file left by
  // either dump would make it three.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left beside the target";
  std::filesystem::remove_all(dir);
}

}  // namespace
