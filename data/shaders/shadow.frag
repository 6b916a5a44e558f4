// Depth only. Properties: none.
void main() {}
