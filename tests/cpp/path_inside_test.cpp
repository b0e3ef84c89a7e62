// The one containment rule shared by page file access and the audio server, on a table of
// hostile paths.
#include <gtest/gtest.h>

#include "general/path_inside.hpp"

using app::general::is_strictly_inside;

TEST(PathInside, HostilePathsStayOutside) {
  struct Case {
    const char* folder;
    const char* candidate;
    bool inside;
  };
  const Case cases[] = {
      {"/srv/res", "/srv/res/audio/a.mp3", true},
      {"/srv/res", "/srv/res/a", true},
      {"/srv/res/", "/srv/res/a", true},     // the folder's trailing separator names nothing
      {"/srv/res", "/srv/res/sub/", true},   // nor does the candidate's
      {"/srv/res", "/srv//res//a", true},    // doubled separators are one
      {"/", "/etc", true},
      {"/srv/res", "/srv/res", false},       // the folder itself
      {"/srv/res", "/srv/res/", false},      // the folder itself, with a trailing separator
      {"/srv/res/", "/srv/res", false},
      {"/srv/res", "/srv/res//", false},
      {"/srv/res", "/srv", false},           // a parent
      {"/srv/res", "/", false},
      {"/srv/res", "/srv/resources/a", false},  // a sibling that shares the folder's name as a prefix
      {"/srv/res", "/srv/re", false},
      {"/srv/res", "/etc/passwd", false},
      {"/srv/res", "/srv/res/../etc/passwd", false},  // not resolved: refused, not compared
      {"/srv/res", "/srv/res/a/../../etc", false},
      {"/srv/res", "/srv/res/./a", false},
      {"/srv/res/..", "/srv/x", false},
      {"/srv/res", "srv/res/a", false},      // relative paths are never compared
      {"srv/res", "srv/res/a", false},
      {"/srv/res", "", false},
      {"", "/srv/res/a", false},
      {"/srv/res", "/SRV/RES/a", false},     // case is significant
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_strictly_inside(c.folder, c.candidate), c.inside) << c.folder << " | " << c.candidate;
}
