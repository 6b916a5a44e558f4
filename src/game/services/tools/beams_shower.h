#pragma once

/// The node view's button of the driving screen: shows or hides the soft body's nodes and beams, and reports which
/// as the "graph" function in the analytics.
namespace beamsShowerBtn {
/// True when the nodes are shown now; false, and nothing reported, without a collision manager.
bool Click();
}  // namespace beamsShowerBtn
