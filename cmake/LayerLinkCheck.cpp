// The empty program each layer's link check links its library's every object into.
int main() { return 0; }
