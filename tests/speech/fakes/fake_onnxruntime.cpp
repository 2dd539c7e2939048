// A stand-in for the inference runtime: only needs to load.
extern "C" int fake_onnxruntime_present() { return 1; }
