// SPDX-License-Identifier: MIT
// One key table (frontend/texts.h) for every list of keys: the desktop's and
// the sim's --help print it, and the README, the man pages and the web page
// must list exactly its rows. On a failure the test prints the block the file
// should hold.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frontend/controls.h"
#include "frontend/key_help.h"
#include "frontend/texts.h"

namespace skyshot::test {
namespace {

std::string readSource(const std::string& path) {
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool in(texts::KeyShells shells, texts::KeyShells shell) {
  return (static_cast<unsigned>(shells) & static_cast<unsigned>(shell)) != 0;
}
bool desktopOnly(const texts::KeyRow& row) { return !in(row.shells, texts::KeyShells::Web); }

// README: a Markdown table of every row, desktop-only ones marked.
std::string markdown() {
  std::string out = "| | keyboard | gamepad |\n|---|---|---|\n";
  for (const texts::KeyRow& r : texts::kKeyRows)
    out += "| " + std::string(r.does) + (desktopOnly(r) ? " (desktop)" : "") + " | " +
           std::string(r.keyboard) + " | " + std::string(r.gamepad) + " |\n";
  return out;
}

// The desktop's man page: a tagged paragraph a row.
std::string roff() {
  std::string out;
  for (const texts::KeyRow& r : texts::kKeyRows) {
    if (!in(r.shells, texts::KeyShells::Desktop)) continue;
    out += ".TP\n.B " + std::string(r.keyboard) + "\n" + std::string(r.does);
    if (!r.gamepad.empty()) out += " (gamepad: \\fB" + std::string(r.gamepad) + "\\fR)";
    out += "\n";
  }
  return out;
}

// The web page: a table row a row that holds in the browser.
std::string html() {
  std::string out;
  for (const texts::KeyRow& r : texts::kKeyRows) {
    if (!in(r.shells, texts::KeyShells::Web)) continue;
    out += "<tr><td>" + std::string(r.does) + "</td><td>" + std::string(r.keyboard) +
           "</td><td>" + std::string(r.gamepad) + "</td></tr>\n";
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : " ") + std::string(n);
  return out;
}

TEST(KeyTable, EveryListOfKeysIsTheTable) {
  struct Case {
    const char* file;
    std::string block;
  };
  const Case cases[] = {
      {"README.md", markdown()},
      {"packaging/skyshot.6.in", roff()},
      {"app/web/index.html", html()},
      {"packaging/skyshot-sim.6.in", "Key names:\n.B " + joined(keyNames()) + "\n"},
      {"packaging/skyshot-sim.6.in", "Button names:\n.B " + joined(padButtonNames()) + "\n"},
  };
  for (const Case& c : cases) {
    const std::string text = readSource(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    EXPECT_NE(text.find(c.block), std::string::npos)
        << c.file << " should list the key table as:\n" << c.block;
  }
}

TEST(KeyTable, TheHelpTextsPrintEveryRowOfTheirShell) {
  const std::string desktop = keyHelp(texts::KeyShells::Desktop);
  const std::string both = keyHelp(texts::KeyShells::Both);
  for (const texts::KeyRow& r : texts::kKeyRows) {
    SCOPED_TRACE(std::string(r.does));
    EXPECT_NE(desktop.find(r.does), std::string::npos);
    EXPECT_NE(desktop.find(r.keyboard), std::string::npos);
    EXPECT_EQ(both.find(r.does) != std::string::npos, !desktopOnly(r))
        << "the sim lists what holds everywhere";
  }
  // Each key a row names in the keyboard column reaches the game by a sim name.
  for (const char* name : {"escape", "r", "g", "f1", "question"})
    EXPECT_TRUE(keyNamed(name)) << name;
  for (const char* name : {"a", "b", "y", "back", "start"}) EXPECT_TRUE(padButtonNamed(name)) << name;
}

}  // namespace
}  // namespace skyshot::test
