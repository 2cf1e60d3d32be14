// Placeholder until the application lands.
namespace app {
int Placeholder() { return 0; }
}
