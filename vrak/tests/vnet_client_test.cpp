// The HTTPS client's pieces that need no server: URLs, redirect locations, chunked bodies.
#include <gtest/gtest.h>

#include "vrak/vnet.h"

TEST(NetUrl, ParseUrl) {
  struct TCase {
    const char *Url;
    bool Ok;
    const char *Host;
    int Port;
    const char *Target;
  };
  const TCase cases[] = {
      {"https://updates.example/vrakversion.txt", true, "updates.example", 443, "/vrakversion.txt"},
      {"HTTPS://Updates.Example:8443/v.txt?x=1", true, "Updates.Example", 8443, "/v.txt?x=1"},
      {"https://updates.example", true, "updates.example", 443, "/"},
      {"https://updates.example?x", true, "updates.example", 443, "/?x"},
      {"https://updates.example/v.txt#part", true, "updates.example", 443, "/v.txt"},
      {"https://updates.example:/v", true, "updates.example", 443, "/v"},
      {"https://127.0.0.1:4443/v", true, "127.0.0.1", 4443, "/v"},
      {"https://[::1]:4443/v", true, "::1", 4443, "/v"},
      {"https://[::1]/v", true, "::1", 443, "/v"},
      {"http://updates.example/v", false, "", 0, ""},   // https only
      {"ftp://updates.example/v", false, "", 0, ""},
      {"updates.example/v", false, "", 0, ""},
      {"https:///v", false, "", 0, ""},                 // no host
      {"https://user@updates.example/v", false, "", 0, ""},
      {"https://updates.example:0/v", false, "", 0, ""},
      {"https://updates.example:65536/v", false, "", 0, ""},
      {"https://updates.example:44a/v", false, "", 0, ""},
      {"https://updates.example/v t", false, "", 0, ""},  // a blank cannot stand in the request line
      {"https://updates.example/v\r\nX-Evil: 1", false, "", 0, ""},
      {"https://updates.example/v\x80", false, "", 0, ""},
      {" https://updates.example/v", false, "", 0, ""},   // taken exactly as given
      {"https://updates.example/v ", false, "", 0, ""},
      {"https://[::1/v", false, "", 0, ""},
      {"https://[::1]x/v", false, "", 0, ""},
      {"https://up%64ates.example/v", false, "", 0, ""},
  };
  for (const TCase &c : cases) {
    TNetUrl u = {"", 0, ""};
    ASSERT_EQ(NetParseUrl(c.Url, u), c.Ok) << c.Url;
    if (!c.Ok) continue;
    EXPECT_EQ(u.Host, c.Host) << c.Url;
    EXPECT_EQ(u.Port, c.Port) << c.Url;
    EXPECT_EQ(u.Target, c.Target) << c.Url;
  }
}

TEST(NetUrl, JoinLocation) {
  const TNetUrl base = {"host.example", 8443, "/dir/sub/file.txt?q=1"};
  const TNetUrl plain = {"host.example", 443, "/"};
  const TNetUrl v6 = {"::1", 4443, "/a/b"};
  struct TCase {
    const TNetUrl *Base;
    const char *Location, *Joined;
  };
  const TCase cases[] = {
      {&base, "https://other.example/x", "https://other.example/x"},
      {&base, "http://other.example/x", "http://other.example/x"},  // refused when parsed
      {&base, "//other.example/x", "https://other.example/x"},
      {&base, "/top.txt", "https://host.example:8443/top.txt"},
      {&base, "next.txt", "https://host.example:8443/dir/sub/next.txt"},
      {&base, "deeper/next.txt", "https://host.example:8443/dir/sub/deeper/next.txt"},
      {&base, "?q=2", "https://host.example:8443/dir/sub/file.txt?q=2"},
      {&base, "", "https://host.example:8443/dir/sub/file.txt?q=1"},
      {&plain, "v.txt", "https://host.example/v.txt"},
      {&plain, "a:b", "a:b"},  // a scheme of its own
      {&v6, "c", "https://[::1]:4443/a/c"},
  };
  for (const TCase &c : cases) EXPECT_EQ(NetJoinLocation(*c.Base, c.Location), c.Joined) << c.Location;
}

TEST(NetUrl, AddressLiterals) {
  const std::pair<const char *, bool> cases[] = {
      {"127.0.0.1", true}, {"255.255.255.255", true}, {"::1", true}, {"fe80::1:2", true},
      {"localhost", false}, {"256.0.0.1", false}, {"1.2.3", false}, {"1.2.3.4.5", false},
      {"1.2.3.4x", false}, {"0001.2.3.4", false}, {"cafe.example", false}, {"", false},
  };
  for (const auto &[host, literal] : cases) EXPECT_EQ(NetIsAddressLiteral(host), literal) << host;
}

// A chunked stream decoded whole and cut at every place, one piece after the other.
static void ExpectChunks(const std::string &AStream, bool AOk, const std::string &AData, bool ADone) {
  for (std::size_t cut = 0; cut <= AStream.size(); ++cut) {
    TChunkDecoder d = {csSize, 0, false, 0};
    std::string out;
    const bool ok = ChunkDecode(d, AStream.data(), cut, out) &&
                    ChunkDecode(d, AStream.data() + cut, AStream.size() - cut, out);
    ASSERT_EQ(ok, AOk) << AStream << " cut at " << cut;
    if (!AOk) continue;
    EXPECT_EQ(out, AData) << AStream << " cut at " << cut;
    EXPECT_EQ(d.Step == csDone, ADone) << AStream << " cut at " << cut;
  }
}

TEST(NetChunked, Streams) {
  struct TCase {
    std::string Stream;
    bool Ok;
    std::string Data;
    bool Done;
  };
  const TCase cases[] = {
      {"4\r\n2026\r\n4\r\n.9.1\r\n0\r\n\r\n", true, "2026.9.1", true},
      {"A\r\n0123456789\r\n0\r\n\r\n", true, "0123456789", true},
      {"a;name=value\r\n0123456789\r\n0\r\nX-T: 1\r\nY: 2\r\n\r\n", true, "0123456789", true},
      {"4\n2026\n0\n\n", true, "2026", true},          // bare LF line ends
      {"4 \r\nabcd\r\n0\r\n\r\n", true, "abcd", true},  // blank before the line end
      {"0\r\n\r\nleftover", true, "", true},           // nothing after the end is data
      {"4\r\n2026\r\n", true, "2026", false},          // unended: more to come
      {"4\r\nab", true, "ab", false},
      {"\r\n4\r\nabcd\r\n", false, "", false},         // no size
      {"g\r\n", false, "", false},
      {"4\r\nabcdX\r\n", false, "", false},            // data longer than its size
      {"4\rX", false, "", false},
      {"11111111111111111\r\n", false, "", false},     // size beyond 64 bits
  };
  for (const TCase &c : cases) ExpectChunks(c.Stream, c.Ok, c.Data, c.Done);
}
