#pragma once
// The kinds the graph screens and graph files are told apart by.

namespace vela::system_design {

enum class SystemType { sealed, vented };

// The vertical scale of a graph: three decibel spans and the power scale of
// the displacement-limited graph.
enum class GraphScale { db14, db35, db70, w1000 };

// What the graph screen shows: the response graph or the
// displacement-limited power graph. Decides the rows of the read-out.
enum class GraphMode { response, displacement };

// The kind of a saved graph file.
enum class GraphKind { response, displacement };

}  // namespace vela::system_design
