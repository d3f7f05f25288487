// Keeps a layer library valid while its folder has no sources yet.
namespace gc_empty_translation_unit {}
