// The game's mixer on the browser's audio thread (an audio worklet): it
// reads the voice slots the game writes in the program's shared memory
// (web/src/WebAudioOutput.h has the protocol and the layout: eight 32-bit
// words a slot) and mixes every playing voice's int16 samples, resampled
// linearly to the context's rate, into one centred output, as the OpenAL
// output plays them (equal-power centre: each channel at 1/sqrt(2)).
// The game never calls in here, nor this there: only memory is shared.
class DragonbowMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.i32 = new Int32Array(o.memory);
    this.u32 = new Uint32Array(o.memory);
    this.f32 = new Float32Array(o.memory);
    this.i16 = new Int16Array(o.memory);
    this.base = o.slots >> 2;
    this.count = o.count;
    this.voices = new Array(o.count).fill(null);
  }

  // The voice in slot `i` now, or null.
  voice(i) {
    const at = this.base + i * 8;
    const gen = Atomics.load(this.u32, at);
    let v = this.voices[i];
    if (gen === 0) return (this.voices[i] = null);
    if (!v || v.gen !== gen) {
      const fields = {
        gen, samples: this.u32[at + 1] >> 1, count: this.u32[at + 2], step: this.i32[at + 3] / sampleRate,
        loop: this.i32[at + 4] !== 0, gain: this.f32[at + 5] * Math.SQRT1_2 / 32768, pos: 0,
        done: this.u32[at + 2] < 2,  // one sample is nothing to hear
      };
      if (Atomics.load(this.u32, at) !== gen) return (this.voices[i] = null);  // rewritten meanwhile
      v = this.voices[i] = fields;
      if (v.done) Atomics.store(this.u32, at + 7, gen);
    }
    if (Atomics.load(this.u32, at + 6) === gen) return (this.voices[i] = null);  // stopped
    return v.done ? null : v;
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const mix = out[0];
    mix.fill(0);
    const samples = this.i16;
    for (let i = 0; i < this.count; ++i) {
      const v = this.voice(i);
      if (!v) continue;
      let pos = v.pos;
      const last = v.count - 1;
      for (let n = 0; n < mix.length; ++n) {
        let k = pos | 0;
        if (k >= last) {
          if (!v.loop) {
            v.done = true;
            break;
          }
          pos -= last;
          k = pos | 0;
        }
        const a = samples[v.samples + k];
        const b = samples[v.samples + k + 1];
        mix[n] += (a + (b - a) * (pos - k)) * v.gain;
        pos += v.step;
      }
      v.pos = pos;
      if (v.done) Atomics.store(this.u32, this.base + i * 8 + 7, v.gen);
    }
    for (let c = 1; c < out.length; ++c) out[c].set(mix);
    return true;
  }
}

registerProcessor('dragonbow-mixer', DragonbowMixer);
