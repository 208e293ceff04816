// Loaded into the page by the policy's strength test, as one of its own
// scripts: tries each thing the page's content security policy must refuse,
// and keeps what happened in window.policyProbe for the test to read.
(() => {
  // ended counts the two loads from another origin that are over, refused
  // or not; styleChecked says that the style's effect has been read.
  const probe = {
    ran: [],
    seen: [],
    styleApplied: false,
    styleChecked: false,
    evalRefusedWith: '',
    ended: 0,
  };
  window.policyProbe = probe;
  document.addEventListener('securitypolicyviolation', (event) => {
    probe.seen.push({
      directive: event.effectiveDirective || event.violatedDirective,
      blocked: event.blockedURI,
    });
  });
  const elsewhere = (path) =>
    new URL(path, `http://localhost:${location.port}/`).href;

  const inline = document.createElement('script');
  inline.textContent = "window.policyProbe.ran.push('inline script');";
  document.head.append(inline);

  // WebKit refuses eval without an event: the refusal is the error thrown.
  try {
    eval("window.policyProbe.ran.push('eval');");
  } catch (error) {
    probe.evalRefusedWith = error.name;
  }

  const style = document.createElement('style');
  style.textContent = 'html { --policy-probe: applied; }';
  document.head.append(style);
  requestAnimationFrame(() => {
    probe.styleApplied =
      getComputedStyle(document.documentElement)
        .getPropertyValue('--policy-probe')
        .trim() === 'applied';
    probe.styleChecked = true;
  });

  const script = document.createElement('script');
  script.src = elsewhere('policy-probe-elsewhere.js');
  script.onload = () => probe.ran.push('script from another origin');
  script.addEventListener('load', () => ++probe.ended);
  script.addEventListener('error', () => ++probe.ended);
  document.head.append(script);

  const image = new Image();
  image.onload = () => probe.ran.push('image from another origin');
  image.addEventListener('load', () => ++probe.ended);
  image.addEventListener('error', () => ++probe.ended);
  image.src = elsewhere('icon-192.png');
})();
