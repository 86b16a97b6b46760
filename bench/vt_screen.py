"""The text of an 80 x 25 terminal screen, kept from what a program writes to
it, so that a benchmark can tell when a screen is complete: a curses program
sends only the cells that change, so a new text is not always sent whole.

Understood are the sequences ncurses sends an xterm: cursor moves, erasing,
repeats, inserted and deleted characters and lines, and printable text in
UTF-8; colours, modes and character sets are passed over.
"""
import codecs
import re

_CSI = re.compile(r"\x1b\[([?>=]?)([0-9;]*)([ -/]*)([@-~])")


class VtScreen:
    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.cells = [[" "] * cols for _ in range(rows)]
        self.row = self.col = 0
        self.saved = (0, 0)
        self.last = " "
        self.pending = ""
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")

    def text(self, row, col=1, length=None):
        """The text from (row, col), both from 1, to the end of the row or
        `length` characters."""
        line = "".join(self.cells[row - 1])[col - 1:]
        return line if length is None else line[:length]

    def feed(self, data):
        s = self.pending + self.decoder.decode(data)
        self.pending = ""
        i = 0
        while i < len(s):
            c = s[i]
            if c == "\x1b":
                if i + 1 >= len(s):
                    self.pending = s[i:]
                    return
                nxt = s[i + 1]
                if nxt == "[":
                    m = _CSI.match(s, i)
                    if not m:
                        if len(s) - i < 32:
                            self.pending = s[i:]
                            return
                        i += 2
                        continue
                    self._csi(m.group(1), m.group(2), m.group(4))
                    i = m.end()
                    continue
                if nxt in "()*+":
                    if i + 2 >= len(s):
                        self.pending = s[i:]
                        return
                    i += 3
                    continue
                if nxt == "7":
                    self.saved = (self.row, self.col)
                elif nxt == "8":
                    self.row, self.col = self.saved
                elif nxt == "P" or nxt == "]" or nxt == "_":
                    # A string up to its terminator (device controls, titles).
                    end = min([j for j in (s.find("\x1b\\", i), s.find("\x07", i)) if j >= 0], default=-1)
                    if end < 0:
                        self.pending = s[i:]
                        return
                    i = end + (1 if s[end] == "\x07" else 2)
                    continue
                i += 2
                continue
            if c == "\r":
                self.col = 0
            elif c == "\n":
                self.row = min(self.row + 1, self.rows - 1)
            elif c == "\b":
                self.col = max(self.col - 1, 0)
            elif c == "\t":
                self.col = min((self.col // 8 + 1) * 8, self.cols - 1)
            elif c >= " " and c != "\x7f":
                self._put(c)
            i += 1

    def _put(self, c):
        if self.col >= self.cols:  # the wrap that xterm defers to the next character
            self.col = 0
            self.row = min(self.row + 1, self.rows - 1)
        self.cells[self.row][self.col] = c
        self.last = c
        self.col += 1

    def _csi(self, private, params, final):
        if private:
            return
        values = [int(v) if v else 0 for v in params.split(";")] if params else []
        n = values[0] if values and values[0] > 0 else 1
        if final in "Hf":
            self.row = min(max((values[0] if values else 1) - 1, 0), self.rows - 1)
            self.col = min(max((values[1] if len(values) > 1 else 1) - 1, 0), self.cols - 1)
        elif final == "d":
            self.row = min(n - 1, self.rows - 1)
        elif final in "G`":
            self.col = min(n - 1, self.cols - 1)
        elif final == "A":
            self.row = max(self.row - n, 0)
        elif final == "B":
            self.row = min(self.row + n, self.rows - 1)
        elif final == "C":
            self.col = min(self.col + n, self.cols - 1)
        elif final == "D":
            self.col = max(self.col - n, 0)
        elif final == "K":
            mode = values[0] if values else 0
            line = self.cells[self.row]
            lo, hi = {0: (self.col, self.cols), 1: (0, self.col + 1), 2: (0, self.cols)}.get(mode, (0, 0))
            for j in range(lo, min(hi, self.cols)):
                line[j] = " "
        elif final == "J":
            mode = values[0] if values else 0
            if mode == 0:
                self._csi("", "", "K")
                for r in range(self.row + 1, self.rows):
                    self.cells[r] = [" "] * self.cols
            elif mode == 1:
                for r in range(0, self.row):
                    self.cells[r] = [" "] * self.cols
                self._csi("", "1", "K")
            else:
                self.cells = [[" "] * self.cols for _ in range(self.rows)]
        elif final == "X":
            for j in range(self.col, min(self.col + n, self.cols)):
                self.cells[self.row][j] = " "
        elif final == "b":
            for _ in range(n):
                self._put(self.last)
        elif final == "@":
            line = self.cells[self.row]
            line[self.col:self.col] = [" "] * n
            del line[self.cols:]
        elif final == "P":
            line = self.cells[self.row]
            del line[self.col:self.col + n]
            line.extend([" "] * (self.cols - len(line)))
        elif final == "L":
            for _ in range(n):
                self.cells.insert(self.row, [" "] * self.cols)
                del self.cells[self.rows]
        elif final == "M":
            for _ in range(n):
                del self.cells[self.row]
                self.cells.append([" "] * self.cols)
