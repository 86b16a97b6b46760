#include "platform/terminal_graphics_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/host_files.h"

namespace vela::terminal_graphics {
namespace {

// An answer starting at bytes[start]: a control sequence "ESC [ params
// final" or an application program command "ESC _ ... ESC \". Its length, 0
// when it is cut off, or -1 when these bytes are no such sequence.
int sequence_length(std::string_view bytes, std::size_t start) {
  if (start + 1 >= bytes.size()) return 0;
  if (bytes[start + 1] == '_') {
    std::size_t end = bytes.find("\x1b\\", start + 2);
    return end == std::string_view::npos ? 0 : static_cast<int>(end + 2 - start);
  }
  if (bytes[start + 1] != '[') return -1;
  for (std::size_t i = start + 2; i < bytes.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(bytes[i]);
    if (ch >= 0x40 && ch <= 0x7E) return static_cast<int>(i - start + 1);
    if (ch < 0x20 || ch > 0x3F) return -1;
  }
  return 0;
}

// Applies one answer; false when the sequence is none of ours.
bool apply(std::string_view seq, Answers& answers) {
  bool known = false;
  const auto protocols = pixel_protocols();
  for (std::size_t i = 0; i < protocols.size(); ++i)
    if (protocols[i].offered_by(seq)) {
      answers.offered |= 1u << i;
      known = true;
    }
  // Whatever program command a terminal sends is an answer, never a key.
  if (seq[1] == '_') return true;
  char final = seq.back();
  std::string_view params = seq.substr(2, seq.size() - 3);
  if (final == 'c' && !params.empty() && params[0] == '?') {
    answers.attributes = true;
    return true;
  }
  if (final == 't' && !params.empty() && params[0] != '?') {
    std::vector<int> n = parameter_numbers(params);
    if (n.size() != 3) return false;
    if (n[0] == 6) answers.cell = {n[2], n[1]};
    else if (n[0] == 4) answers.text_area = {n[2], n[1]};
    else return known;
    return true;
  }
  return known;
}

}  // namespace

std::string questions() {
  std::string out;
  for (const PixelProtocol& p : pixel_protocols()) out += p.question;
  return out + "\x1b[16t\x1b[14t\x1b[c";
}

std::vector<int> parameter_numbers(std::string_view params) {
  std::vector<int> out{0};
  for (char ch : params) {
    if (ch == ';')
      out.push_back(0);
    else if (ch >= '0' && ch <= '9' && out.back() < 100000)
      out.back() = out.back() * 10 + (ch - '0');
  }
  return out;
}

void take_answers(std::string& bytes, Answers& answers, std::string& keys) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b') {
      keys += bytes[i++];
      continue;
    }
    int length = sequence_length(bytes, i);
    if (length == 0) break;  // wait for the rest
    if (length > 0 && apply(std::string_view(bytes).substr(i, static_cast<std::size_t>(length)), answers)) {
      i += static_cast<std::size_t>(length);
      continue;
    }
    keys += bytes[i++];  // a key's own sequence: kept whole, byte by byte
  }
  bytes.erase(0, i);
}

Answers ask(int in_fd, int out_fd, int timeout_ms, std::string& keys) {
  Answers answers;
  const std::string all = questions();
  if (host::write_fully(out_fd, all.data(), all.size()) != 0) return answers;
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string bytes;
  while (!answers.attributes) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    if (left <= 0) break;
    struct pollfd pfd{in_fd, POLLIN, 0};
    int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    ssize_t n = ::read(in_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    take_answers(bytes, answers, keys);
  }
  keys += bytes;  // a cut-off remainder is no answer we can use
  struct winsize size{};
  if (answers.text_area.width <= 0 && ::ioctl(out_fd, TIOCGWINSZ, &size) == 0)
    answers.text_area = {size.ws_xpixel, size.ws_ypixel};
  return answers;
}

bool asks(std::string_view setting) { return setting != "text"; }

Choice choose(std::string_view setting, const Answers& answers, int rows, int cols) {
  CellSize cell = answers.cell;
  if ((cell.width <= 0 || cell.height <= 0) && rows > 0 && cols > 0)
    cell = {answers.text_area.width / cols, answers.text_area.height / rows};
  bool known = cell.width > 0 && cell.height > 0;
  if (setting == "text") return {};
  const auto protocols = pixel_protocols();
  for (const PixelProtocol& p : protocols)
    if (setting == p.name) return {&p, known ? cell : CellSize{8, 16}};
  if (!known || cell.width < 8 || cell.height < 8) return {};
  for (std::size_t i = 0; i < protocols.size(); ++i)
    if (answers.offered & (1u << i)) return {&protocols[i], cell};
  return {};
}

}  // namespace vela::terminal_graphics
