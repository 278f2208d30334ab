/* Preloaded into the real game in the sanitizer build's window tests. On its way out the game
 * unloads the OpenGL driver the window loaded (software OpenGL under a virtual X server), and the
 * driver's globals go with it: what they pointed at then looks leaked, and the leak check, run
 * after the unloading, can no longer tell which library made it. Kept loaded, the driver's blocks
 * are seen as reachable, as they were until the process ended, and a leak of anyone's is still
 * reported with its library's name. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
