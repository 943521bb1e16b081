/*
 * Pins down the script language that Script::Parse reads, by feeding it text and looking at the
 * commands and errors that come back. One table covers well-formed lines and the command fields
 * they fill, and a second covers malformed lines with the message and line number they give. The
 * remaining tests cover whole scripts: line counting, carrying on after an error, pairing repeat
 * with end, and quoting words so that they parse back unchanged. The tests share no state, so each
 * can run alone and in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/runner/Script.h"

namespace qv {
namespace {

// Parses a script of a single line and returns its command. It uses EXPECT because the ASSERT
// macros can't be used in a function that returns a value, so it carries on after a failure. That
// is why an empty command list gives a default ScriptCommand: calling front() on an empty vector
// would be undefined behaviour.
ScriptCommand ParseOne(const std::string& line) {
    const Script script = Script::Parse(line);
    EXPECT_TRUE(script.ok()) << line << ": " << (script.ok() ? "" : script.errors().front().message);
    EXPECT_EQ(script.commands().size(), 1u) << line;
    return script.commands().empty() ? ScriptCommand{} : script.commands().front();
}

TEST(RunnerScript, ReadsEveryCommand) {
    using Kind = ScriptCommandKind;
    // Both target and text are compared for each row, so an empty string here means the parser
    // must leave that field empty. For example, "pointer 100 200.5 up" puts nothing in either; its
    // values go to the point and flag fields.
    struct Case {
        const char* line;
        Kind kind;
        const char* target;
        const char* text;
    };
    // Free text loses its outer blanks but keeps the inner ones: "Name  Ana  Lu  " gives "Ana
    // Lu". Quoted words have their escapes resolved, while a path such as Canvas/Odd\/Name keeps
    // its backslash in target. Key names come out in lower case, so "Left Shift" becomes "left
    // shift". A '#' inside free text is part of the text and starts no comment.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, "", ""},
        {"frames 10", Kind::Frames, "", ""},
        {"click Canvas/Menu/Play", Kind::Click, "Canvas/Menu/Play", ""},
        {"tap Jump", Kind::Tap, "Jump", ""},
        {"hold Fire", Kind::Hold, "Fire", ""},
        {"release Fire", Kind::Release, "Fire", ""},
        {"axis Horizontal -0.5", Kind::Axis, "Horizontal", ""},
        {"key \"left shift\" down", Kind::Key, "left shift", ""},
        {"pointer 100 200.5 up", Kind::Pointer, "", ""},
        {"set pref int Coins -3", Kind::SetPrefInt, "Coins", ""},
        {"set pref string Name  Ana  Lu  ", Kind::SetPrefString, "Name", "Ana  Lu"},
        {"set online false", Kind::SetOnline, "", ""},
        {"advance-clock -86400", Kind::AdvanceClock, "", ""},
        {"load Menu", Kind::Load, "Menu", ""},
        {"expect scene Menu", Kind::ExpectScene, "Menu", ""},
        {"expect pref int Coins 5", Kind::ExpectPrefInt, "Coins", ""},
        {"expect pref string Name \"\"", Kind::ExpectPrefString, "Name", ""},
        {"expect active tag:Player", Kind::ExpectActive, "tag:Player", ""},
        {"expect inactive Canvas/Item[2]/[0]", Kind::ExpectInactive, "Canvas/Item[2]/[0]", ""},
        {"expect active Canvas/Odd\\/Name", Kind::ExpectActive, "Canvas/Odd\\/Name", ""},
        {"expect text \"Canvas/Score Label\" Score: 10 # of 20", Kind::ExpectText, "Canvas/Score Label",
         "Score: 10 # of 20"},
        {"expect text A \"say \\\"hi\\\" \\\\ now\\nbye\"", Kind::ExpectText, "A", "say \"hi\" \\ now\nbye"},
        {"expect timescale 0", Kind::ExpectTimescale, "", ""},
        {"expect log   progress saved  ", Kind::ExpectLog, "", "progress saved"},
        {"expect count tag:Enemy 3", Kind::ExpectCount, "tag:Enemy", ""},
        {"pos find:Hero", Kind::Pos, "find:Hero", ""},
        {"count tag:Enemy", Kind::Count, "tag:Enemy", ""},
        {"expect near Hero Spawn 0.5", Kind::ExpectNear, "Hero", "Spawn"},
        {"expect far Hero Spawn 10", Kind::ExpectFar, "Hero", "Spawn"},
        {"expect height Heli 15 300", Kind::ExpectHeight, "Heli", ""},
        {"expect traffic driving 6 over 5", Kind::ExpectTraffic, "driving", ""},
        {"expect traffic waiting 1 within 90", Kind::ExpectTraffic, "waiting", ""},
        {"expect traffic apart", Kind::ExpectTraffic, "apart", ""},
        {"expect traffic gone-on", Kind::ExpectTraffic, "gone-on", ""},
        {"traffic", Kind::Traffic, "", ""},
        {"look 40 -12.5", Kind::Look, "", ""},
        {"teleport tag:Player 1 2 -3", Kind::TeleportToPoint, "tag:Player", ""},
        {"teleport tag:Player to Spawn/[1]", Kind::TeleportToObject, "tag:Player", "Spawn/[1]"},
        {"push find:Car at Spawn 12.5", Kind::Push, "find:Car", "Spawn"},
        {"print type:Qorvan_GameManager", Kind::Print, "type:Qorvan_GameManager", ""},
        {"list buttons", Kind::ListButtons, "", ""},
        {"screenshot shots/menu.png", Kind::Screenshot, "shots/menu.png", ""},
        {"press Crouch", Kind::Press, "Crouch", ""},
        {"key \"Left Shift\" up", Kind::Key, "left shift", ""},
        {"expect notice controls file", Kind::ExpectNotice, "", "controls file"},
        {"advert fill", Kind::Advert, "fill", ""},
        {"advert fail rewarded", Kind::Advert, "fail", "rewarded"},
        {"advert latency 2.5", Kind::Advert, "latency", ""},
        {"advert revenue 0.01", Kind::Advert, "revenue", ""},
        {"advert init never", Kind::Advert, "init", ""},
        {"advert close", Kind::Advert, "close", ""},
        {"advert wait", Kind::Advert, "wait", ""},
        {"advert show appopen", Kind::Advert, "show", "appopen"},
        {"advert hide mrec", Kind::Advert, "hide", "mrec"},
        {"expect advert showing none", Kind::ExpectAdvert, "showing", "none"},
        {"expect advert journal event Rewarded reward", Kind::ExpectAdvert, "journal", "event Rewarded reward"},
        {"app resume", Kind::App, "", ""},
        {"expect analytics OpenShop", Kind::ExpectAnalytics, "OpenShop", ""},
    };
    // Only the fields that every row has an expectation for are compared here. Numbers, flags,
    // points and parameters are used by some commands only, so they are checked one by one after
    // the loop.
    for (const Case& c : cases) {
        const ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.target, c.target) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
    // Fractional values arrive in number and whole ones in integer, so a reader of a command has
    // to know from its kind which field to use.
    EXPECT_DOUBLE_EQ(ParseOne("wait 1.5").number, 1.5);
    EXPECT_EQ(ParseOne("frames 10").integer, 10);
    EXPECT_DOUBLE_EQ(ParseOne("axis Horizontal -0.5").number, -0.5);
    // The flag is true for "down" and false for "up", and the same field carries the true or false
    // of "set online".
    EXPECT_TRUE(ParseOne("key space down").flag);
    const ScriptCommand pointer = ParseOne("pointer 100 200.5 up");
    EXPECT_FALSE(pointer.flag);
    EXPECT_DOUBLE_EQ(pointer.point[1], 200.5);
    EXPECT_EQ(ParseOne("set pref int Coins -3").integer, -3);
    EXPECT_FALSE(ParseOne("set online false").flag);
    EXPECT_DOUBLE_EQ(ParseOne("expect far Hero Spawn 10").number, 10.0);
    // The point array also holds values that aren't coordinates: MIN and MAX of "expect height" go
    // in by position, so 300 is at index 1.
    EXPECT_DOUBLE_EQ(ParseOne("expect height Heli 15 300").point[1], 300.0);
    EXPECT_DOUBLE_EQ(ParseOne("look 40 -12.5").point[1], -12.5);
    const ScriptCommand teleport = ParseOne("teleport tag:Player 1 2 -3");
    EXPECT_DOUBLE_EQ(teleport.point[2], -3.0);
    // Each NAME=VALUE word becomes one pair, in the order written. The quotes go round the whole
    // word, which lets the value "BAN NER" contain a space. "value=" is valid and gives an empty
    // value, whereas a missing name or a missing '=' is an error.
    const ScriptCommand analytics =
        ParseOne("expect analytics ad_impression ad_source=NetA \"ad_format=BAN NER\" value=");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The extra parentheses round the Pairs list are needed: the preprocessor doesn't treat braces
    // as grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(analytics.parameters, (Pairs{{"ad_source", "NetA"}, {"ad_format", "BAN NER"}, {"value", ""}}));
}

TEST(RunnerScript, SkipsCommentsAndBlankLinesAndCountsLinesAsWritten) {
    const Script script = Script::Parse("# warm up\r\n\r\n   frames 2\r\n\t# settle\n  wait 0.5  \nexpect scene Menu");
    ASSERT_TRUE(script.ok());
    // This has to be an ASSERT, as the checks below index the list and would read past its end if
    // a command were missing.
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].line, 3);
    EXPECT_EQ(script.commands()[1].line, 5);
    EXPECT_EQ(script.commands()[2].line, 6);
    EXPECT_EQ(script.commands()[2].target, "Menu") << "a carriage return must not stick to the last word";
}

TEST(RunnerScript, NamesTheLineAndTheProblemOfEveryMalformedLine) {
    // The fragment needs to appear somewhere in the message, so the wording around it can change
    // without touching the table.
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Several rows sit next to a limit or tell two similar faults apart. "wait inf" is refused as
    // not being a number, while "wait 1e300" is a number above the 1000000 limit. A '#' after a
    // command is refused with a hint instead of being taken as a comment. "end" alone and "repeat
    // 2" alone each give their own message, since pairing can fail from either side.
    const Case cases[] = {
        {"wait abc", "SECONDS must be a number, got 'abc'"},
        {"wait 1s", "got '1s'"},
        {"wait -1", "SECONDS can't be negative"},
        {"wait inf", "SECONDS must be a number"},
        {"frames 2.5", "N must be a whole number"},
        {"frames", "missing N"},
        {"wait 1 2", "unexpected '2' at the end"},
        {"frames 10 # settle", "comments go on a line of their own"},
        {"jump", "unknown command 'jump'"},
        {"\"wait\" 1", "must start with a command"},
        {"expect", "missing expectation"},
        {"expect colour A red", "unknown expectation 'colour'"},
        {"expect pref float K 1", "the pref type must be 'int' or 'string'"},
        {"set pref int K 99999999999", "VALUE must fit in 32 bits"},
        {"set volume 3", "unknown setting 'volume'"},
        {"set online maybe", "online must be 'true' or 'false'"},
        {"key space sideways", "the key state must be 'down' or 'up'"},
        {"pointer 10 y down", "Y must be a number"},
        {"click", "missing PATH"},
        {"click Canvas//Play", "'Canvas//Play' is not a path (an empty segment)"},
        {"click Canvas/", "an empty segment"},
        {"click Canvas/Item[1]x", "nothing may follow [k]"},
        {"click Canvas/Item]", "a ']' without its '['"},
        {"click Canvas/Item[x]", "'[x]' should be [k] with k a whole number"},
        {"click tag:", "needs a name after the ':'"},
        {"teleport A 1 2", "missing Z"},
        {"teleport A to", "missing PATH2"},
        {"push Car Spawn 10", "expected 'at', got 'Spawn'"},
        {"push Car at Spawn -3", "SPEED must be 0..1000 m/s"},
        {"count Enemy", "count takes tag:NAME"},
        {"expect count find:Enemy 2", "count takes tag:NAME"},
        {"expect text A", "missing TEXT"},
        {"expect text A \"open", "missing its closing '\"'"},
        {"expect log \"a\" b", "unexpected 'b' at the end"},
        {"tap \"a\\q\"", "unknown escape '\\q'"},
        {"list objects", "only 'list buttons' is known"},
        {"screenshot \"\"", "FILE can't be empty"},
        {"expect near A B -1", "METRES must not be negative"},
        {"expect height A 5 1", "MAX must not be below MIN"},
        {"expect traffic jams 2", "expect traffic checks driving N, apart, waiting N or gone-on"},
        {"expect traffic driving 6 within 5", "only 'over SECONDS' may follow"},
        {"expect traffic waiting -1", "N can't be negative"},
        {"expect traffic apart 3", "unexpected '3' at the end"},
        {"look 3", "missing DY"},
        {"wait 1e300", "SECONDS can't be more than 1000000"},
        {"wait 1000001", "can't be more than"},
        {"key spcae down", "unknown key 'spcae'"},
        {"press Jmup", "no control named 'Jmup' (controls: "},
        {"press", "missing CONTROL"},
        {"repeat -1", "N must be from 0 to 1000000"},
        {"repeat 2.5", "N must be a whole number"},
        {"end", "'end' without a 'repeat'"},
        {"repeat 2", "this 'repeat' has no 'end'"},
        {"end now", "unexpected 'now' at the end"},
        {"advert", "missing what to do with the adverts"},
        {"advert fill video", "unknown advert format 'video'"},
        {"advert latency -1", "SECONDS must be from 0 to 3600"},
        {"advert revenue nan", "VALUE must be a number"},
        {"advert revenue -0.5", "VALUE must be from 0 to 1000000 dollars"},
        {"advert init soon", "only 'advert init never' is known"},
        {"advert hide inter", "can't hide 'inter'"},
        {"advert show", "missing format"},
        {"advert close now", "unexpected 'now' at the end"},
        {"advert skip", "unknown advert command 'skip'"},
        {"expect advert showing banner", "a full-screen advert is inter, rewarded or appopen"},
        {"expect advert count 2", "expect advert takes showing or journal"},
        {"app quit", "pause or resume must be 'pause' or 'resume'"},
        {"expect analytics", "missing NAME"},
        {"expect analytics ad_impression value", "a parameter is written NAME=VALUE, got 'value'"},
        {"expect analytics ad_impression =USD", "got '=USD'"},
    };
    for (const Case& c : cases) {
        const Script script = Script::Parse(std::string("frames 1\n") + c.line);
        // Exactly one error is expected per bad line, so a fault must not set off follow-up
        // errors. Being an ASSERT, it also protects the front() calls below from an empty list.
        ASSERT_EQ(script.errors().size(), 1u) << c.line;
        EXPECT_EQ(script.errors().front().line, 2) << c.line;
        EXPECT_NE(script.errors().front().message.find(c.fragment), std::string::npos)
            << c.line << " -> " << script.errors().front().message;
    }
    // Besides naming the problem, the message for a bad argument shows how the command is written.
    const Script wait = Script::Parse("wait abc");
    ASSERT_FALSE(wait.ok());
    EXPECT_NE(wait.errors().front().message.find("usage: wait SECONDS"), std::string::npos)
        << wait.errors().front().message;
}

TEST(RunnerScript, ReportsEveryBadLineNotJustTheFirst) {
    const Script script = Script::Parse("frames x\nframes 1\nfly\n");
    ASSERT_EQ(script.errors().size(), 2u);
    EXPECT_EQ(script.errors()[0].line, 1);
    EXPECT_EQ(script.errors()[1].line, 3);
    EXPECT_EQ(script.commands().size(), 1u);
}

// Each repeat stores the index of its end in jump, and each end stores the index of its repeat.
// These are positions in commands(), counted from 0, not source lines. Here the outer pair is 0
// and 5 and the inner pair is 2 and 4. A count of 0 is valid and is paired like the others.
TEST(RunnerScript, RepeatBlocksPairWithTheirEndsAndNest) {
    const Script script = Script::Parse("repeat 3\nframes 1\nrepeat 0\nwait 1\nend\nend\nframes 2\n");
    ASSERT_TRUE(script.ok()) << script.errors().front().message;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].integer, 3);
    EXPECT_EQ(c[0].jump, 5u);
    EXPECT_EQ(c[5].jump, 0u);
    EXPECT_EQ(c[2].jump, 4u);
    EXPECT_EQ(c[4].jump, 2u);

    const Script unpaired = Script::Parse("end\nrepeat 1\nframes 1\nrepeat 2\nend\n");
    ASSERT_EQ(unpaired.errors().size(), 2u);
    EXPECT_EQ(unpaired.errors()[0].line, 1);
    EXPECT_EQ(unpaired.errors()[1].line, 2) << "the outer repeat is the one left open";
}

// Checks the round trip: a word passed through Quote and then parsed as an argument must come back
// identical.
TEST(RunnerScript, QuoteGivesBackWhatTheParserReads) {
    // The awkward cases are the empty word, which would vanish without quotes and leave tap with
    // no argument, and the word with a newline, which would split the command in two unless it is
    // escaped.
    for (const char* word : {"plain", "two words", "say \"hi\"", "back\\slash", "line\nbreak", "", "\"lead"}) {
        const std::string line = "tap " + Script::Quote(word);
        EXPECT_EQ(ParseOne(line).target, word) << line;
    }
    // The round trip alone would also pass if every word were quoted, so this checks that a simple
    // path is left as it is.
    EXPECT_EQ(Script::Quote("Canvas/Play"), "Canvas/Play");
}

}  // namespace
}  // namespace qv
